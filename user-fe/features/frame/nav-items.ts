import {
  Briefcase,
  Calculator,
  ChartColumn,
  FileChartColumnIncreasing,
  FileText,
  Package,
  RefreshCw,
  Settings,
  ShoppingCart,
  Users,
  Wallet,
  Warehouse,
  Wrench,
  type LucideIcon,
} from "lucide-react";
import { routes } from "@/shared/routes";
import { FEATURES, PERMISSIONS, type FeatureKey, type PermissionKey } from "@/shared/store-context";

export interface NavItem {
  label: string;
  // Absent for a group.
  href?: string;
  icon?: LucideIcon;
  feature?: FeatureKey;
  permission?: PermissionKey;
  managerOnly?: boolean;
  // Listed for a cashier only while offline selling is active on this computer.
  offlineQueue?: boolean;
  children?: NavChild[];
}

export type NavChild = Omit<NavItem, "icon" | "children" | "offlineQueue"> & { href: string };

export const navItems: readonly NavItem[] = [
  { label: "Dashboard", href: routes.dashboard, icon: ChartColumn },
  { label: "Ponto de Venda", href: routes.pos, icon: ShoppingCart, feature: FEATURES.POS },
  { label: "Caixa", href: routes.caixa.list, icon: Calculator, feature: FEATURES.POS, permission: PERMISSIONS.CASH_REGISTER_VIEW },
  { label: "Sincronização", href: routes.sync, icon: RefreshCw, feature: FEATURES.OFFLINE_POS, offlineQueue: true },
  { label: "Orçamentos", href: routes.quotes.list, icon: FileText, feature: FEATURES.QUOTES },
  {
    label: "Ordens de serviço",
    icon: Wrench,
    feature: FEATURES.SERVICE_ORDERS,
    children: [
      { label: "Todas as OS", href: routes.serviceOrders.list },
      { label: "Margem por OS", href: routes.serviceOrders.report, managerOnly: true },
    ],
  },
  {
    label: "Produtos",
    icon: Package,
    children: [
      { label: "Lista", href: routes.products.list },
      { label: "Categorias", href: routes.products.categories },
      { label: "Propriedades", href: routes.products.attributes, managerOnly: true },
    ],
  },
  { label: "Estoque", href: routes.inventory.list, icon: Warehouse },
  { label: "Clientes", href: routes.customers.list, icon: Users, feature: FEATURES.CUSTOMER_MANAGEMENT },
  {
    label: "Relatórios",
    icon: FileChartColumnIncreasing,
    feature: FEATURES.REPORTS,
    children: [
      { label: "Vendas", href: routes.reports.sales },
      { label: "Estoque", href: routes.reports.estoque },
      { label: "Margem", href: routes.reports.margem, permission: PERMISSIONS.VIEW_COST },
      { label: "Comissões", href: routes.reports.comissoes, managerOnly: true },
    ],
  },
  {
    label: "Financeiro",
    icon: Wallet,
    feature: FEATURES.FINANCE,
    managerOnly: true,
    children: [
      { label: "Resumo", href: routes.financeiro.resumo },
      { label: "Contas", href: routes.financeiro.contas },
      { label: "Recorrentes", href: routes.financeiro.recorrentes },
      { label: "Cobrança complementar", href: routes.financeiro.cobrancaComplementar, feature: FEATURES.COMPLEMENTARY_BILLING },
      { label: "Emitir NF do pedido", href: routes.financeiro.emitirNfPedido, feature: FEATURES.BLING_INVOICE },
      { label: "Cobrar NF emitida", href: routes.financeiro.cobrarNf, feature: FEATURES.INVOICE_BILLING },
      { label: "NF-e (rascunhos)", href: routes.financeiro.nfe, feature: FEATURES.NFE_55, managerOnly: true },
      { label: "Fechamento do mês", href: routes.financeiro.fechamento },
      { label: "DRE", href: routes.financeiro.dre },
    ],
  },
  { label: "Contador", href: routes.accountant, icon: Briefcase, managerOnly: true },
  {
    label: "Configurações",
    icon: Settings,
    children: [
      { label: "Geral", href: routes.settings },
      { label: "Importar dados (Bling, outros)", href: routes.imports(), managerOnly: true },
    ],
  },
];
