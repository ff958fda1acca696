// Seed data: one store with its three kinds of user, a few products and customers. Functions, not
// constants, so every reset hands out fresh objects that earlier tests cannot have changed.

import { everyFeature, LEAN_STORE_ID, leanFeatures, leanStoreUsers, seedCompany } from "./seeds/settings.js";
import type { Customer, PermissionSetting, Product, StubStore, StubUser } from "./records.js";

export const SEED_STORE_ID = "store-1";
export const SEED_PASSWORD = "senha123";

const CASHIER_SWITCHES: ReadonlyArray<readonly [key: string, label: string, description: string, enabled: boolean]> = [
  ["apply_discount", "Aplicar desconto", "Permite dar desconto na venda do balcão.", true],
  ["cancel_sale", "Cancelar venda", "Permite cancelar uma venda registrada.", false],
  ["view_cost", "Ver custo", "Mostra o custo dos produtos e a margem.", false],
  ["manual_adjustment", "Ajuste manual de estoque", "Permite lançar entradas e conferências de estoque.", false],
  ["finance_view", "Ver financeiro", "Mostra compras e lançamentos financeiros.", false],
  ["finance_register", "Registrar no financeiro", "Permite registrar compras e lançamentos.", false],
  ["finance_settle", "Baixar títulos", "Permite registrar pagamentos e recebimentos.", false],
  ["finance_reverse", "Estornar títulos", "Permite estornar baixas.", false],
  ["finance_close", "Fechar período", "Permite fechar o período financeiro.", false],
  ["cash_register_operate", "Operar o caixa", "Permite abrir, movimentar e fechar o caixa.", true],
  ["cash_register_view", "Ver o caixa", "Mostra a lista e a conferência dos caixas.", true],
  ["service_order_execute", "Executar OS", "Permite executar ordens de serviço.", false],
  ["service_order_bill", "Faturar OS", "Permite faturar ordens de serviço.", false],
  ["change_seller", "Trocar vendedor", "Permite escolher outro vendedor na venda.", false],
];

function seedPermissions(): PermissionSetting[] {
  return CASHIER_SWITCHES.map(([permissionKey, label, description, enabled], index) => ({
    id: `perm-${index + 1}`,
    permissionKey,
    label,
    description,
    enabled,
  }));
}

export function seedStores(): StubStore[] {
  return [
    {
      id: SEED_STORE_ID,
      slug: "loja-demo",
      name: "Loja Demo",
      tradeName: "Loja Demo Utilidades",
      primaryColor: "#1d4ed8",
      permissions: seedPermissions(),
      features: everyFeature(),
      company: seedCompany({ name: "Loja Demo Comércio Ltda", tradeName: "Loja Demo Utilidades", cnpj: "11222333000181", primaryColor: "#1d4ed8" }),
    },
    {
      id: LEAN_STORE_ID,
      slug: "mercadinho-enxuto",
      name: "Mercadinho Enxuto",
      tradeName: "Mercadinho Enxuto",
      primaryColor: null,
      permissions: seedPermissions(),
      features: leanFeatures(),
      company: seedCompany({ name: "Mercadinho Enxuto Ltda", tradeName: "Mercadinho Enxuto", cnpj: "11444777000161", primaryColor: null }),
    },
  ];
}

export function seedUsers(): StubUser[] {
  return [
    { id: "user-admin", name: "Ana Souza", email: "admin@loja.test", role: "admin", storeId: SEED_STORE_ID, password: SEED_PASSWORD, active: true },
    { id: "user-manager", name: "Gabriel Lima", email: "gerente@loja.test", role: "manager", storeId: SEED_STORE_ID, password: SEED_PASSWORD, active: true },
    { id: "user-cashier", name: "Carla Dias", email: "caixa@loja.test", role: "cashier", storeId: SEED_STORE_ID, password: SEED_PASSWORD, active: true },
    ...leanStoreUsers(SEED_PASSWORD),
  ];
}

interface ProductSeed {
  id: string;
  name: string;
  sku: string;
  barcode: string;
  price: number;
  cost: number | null;
  stock: number;
  minStock: number;
  category: string;
  unit: string;
  ncm: string;
}

const GOODS: readonly ProductSeed[] = [
  { id: "prod-1", name: "Café Torrado 500 g", sku: "CAF-500", barcode: "7891000100103", price: 18.9, cost: 11.4, stock: 40, minStock: 10, category: "Mercearia", unit: "UN", ncm: "09012100" },
  { id: "prod-2", name: "Açúcar Cristal 1 kg", sku: "ACU-1000", barcode: "7891000200209", price: 5.49, cost: 3.2, stock: 3, minStock: 12, category: "Mercearia", unit: "UN", ncm: "17019900" },
  { id: "prod-3", name: "Queijo Minas Frescal", sku: "QMF-KG", barcode: "", price: 42.9, cost: 27.5, stock: 6.75, minStock: 2, category: "Frios", unit: "KG", ncm: "04061010" },
  { id: "prod-4", name: "Pilha Alcalina AA (par)", sku: "PIL-AA2", barcode: "7891000300305", price: 12, cost: 6.8, stock: 25, minStock: 5, category: "Utilidades", unit: "PC", ncm: "85061010" },
];

export function seedProducts(): Product[] {
  const goods: Product[] = GOODS.map((seed) => ({
    ...seed,
    storeId: SEED_STORE_ID,
    description: "",
    type: "product",
    trackingType: "aggregate",
    active: true,
    cfop: "5102",
    origin: 0,
    csosn: "102",
    images: [],
  }));
  const inactive: Product = {
    ...goods[0]!,
    id: "prod-5",
    name: "Café Solúvel 200 g (fora de linha)",
    sku: "CAF-SOL200",
    barcode: "7891000400401",
    price: 21.5,
    cost: 14,
    stock: 0,
    minStock: 0,
    active: false,
  };
  const service: Product = {
    ...goods[0]!,
    id: "prod-6",
    name: "Entrega em domicílio",
    sku: "",
    barcode: "",
    description: "Entrega no bairro",
    type: "service",
    trackingType: "aggregate",
    price: 8,
    cost: null,
    stock: 0,
    minStock: 0,
    category: "Serviços",
    unit: "UN",
    ncm: "",
    cfop: "",
    csosn: "",
  };
  return [...goods, inactive, service];
}

export function seedCustomers(): Customer[] {
  const base = {
    storeId: SEED_STORE_ID,
    active: true,
    archivedAt: null,
    archivedBy: null,
  };
  return [
    {
      ...base,
      id: "cust-1",
      type: "PF",
      name: "João da Silva",
      document: "52998224725",
      phone: "11987654321",
      email: "joao.silva@cliente.test",
      address: { zipCode: "01310100", street: "Avenida Paulista", number: "1000", neighborhood: "Bela Vista", city: "São Paulo", state: "SP" },
      purchases: 3,
      totalSpent: 154.3,
      lastPurchase: "2025-05-20T14:32:00.000Z",
    },
    {
      ...base,
      id: "cust-2",
      type: "PF",
      name: "Maria Oliveira",
      document: "11144477735",
      phone: null,
      email: null,
      address: null,
      purchases: 0,
      totalSpent: 0,
      lastPurchase: null,
    },
    {
      ...base,
      id: "cust-3",
      type: "PJ",
      name: "Padaria Pão Quente Ltda",
      document: "11222333000181",
      phone: "1133334444",
      email: "compras@paoquente.test",
      address: { zipCode: "04538133", street: "Rua Funchal", number: "200", complement: "Loja 2", neighborhood: "Vila Olímpia", city: "São Paulo", state: "SP" },
      purchases: 12,
      totalSpent: 2380.75,
      lastPurchase: "2025-06-02T09:05:00.000Z",
    },
  ];
}
