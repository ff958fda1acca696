// The import page's fixed texts, as the store sees them.

import { routes } from "@/shared/routes";
import type { FeatureKey } from "@/shared/store-context";
import type { ImportKind } from "./fields";

export interface ImportTab {
  kind: ImportKind;
  label: string;
  /** The store's feature the tab needs (none: always offered). */
  feature?: FeatureKey;
}

export const IMPORT_TABS: readonly ImportTab[] = [
  { kind: "products", label: "Produtos" },
  { kind: "customers", label: "Clientes", feature: "customer_management" },
  { kind: "titles", label: "Contas em aberto", feature: "finance" },
];

export const IMPORT_KIND_TEXTS: Record<ImportKind, { noun: string; matchingRule: string; listHref: string; listLabel: string; templateFile: string }> = {
  products: {
    noun: "produtos",
    matchingRule: "Produto casa pelo SKU e, sem SKU, pelo código de barras.",
    listHref: routes.products.list,
    listLabel: "Ver produtos",
    templateFile: "modelo-produtos-balcora.csv",
  },
  customers: {
    noun: "clientes",
    matchingRule: "Cliente casa pelo CPF/CNPJ (sem documento, pelo nome exato). Documento com dígito inválido não entra.",
    listHref: routes.customers.list,
    listLabel: "Ver clientes",
    templateFile: "modelo-clientes-balcora.csv",
  },
  titles: {
    noun: "contas em aberto",
    matchingRule: "Cada conta entra pelo saldo que falta pagar, com o vencimento da planilha. O cliente casa pelo CPF/CNPJ: importe os clientes antes.",
    listHref: routes.financeiro.contas,
    listLabel: "Ver contas",
    templateFile: "modelo-contas-balcora.csv",
  },
};

export type ImportAction = "create" | "update" | "skip" | "error";

export const IMPORT_ACTION_BADGES: Record<ImportAction, { label: string; variant: "success" | "secondary" | "muted" | "danger" }> = {
  create: { label: "Criar", variant: "success" },
  update: { label: "Atualizar", variant: "secondary" },
  skip: { label: "Ignorar", variant: "muted" },
  error: { label: "Erro", variant: "danger" },
};

export const IMPORT_TEXTS = {
  title: "Importar dados",
  subtitle: "Do Bling, de outro sistema ou do modelo Balcora, com prévia linha a linha antes de gravar",
  steps: ["1. Arquivo", "2. Colunas", "3. Prévia"] as const,
  fileInput: "Planilha (CSV ou XLSX)",
  uploadPrompt: (noun: string) => "Envie a planilha de " + noun,
  uploadHint: (limit: string) => "CSV (vírgula ou ponto e vírgula) ou XLSX, até " + limit + " linhas. A exportação do Bling entra direto.",
  selectFile: "Selecionar arquivo",
  reading: "Lendo...",
  downloadTemplate: "Baixar modelo Balcora",
  parseFailed: "Não foi possível ler a planilha",
  fileTooLarge: "O arquivo passa de 10 MB. Divida a planilha e importe em partes.",
  rowCount: (count: string) => count + " linha(s)",
  presetRecognised: (name: string) => "Modelo " + name + " reconhecido",
  mappingIntro: 'Diga de qual coluna vem cada campo. O que ficar em "Não importar" mantém o valor que já está no cadastro.',
  preset: "Predefinição",
  presetManual: "Manual",
  presetBling: "Bling",
  presetOwn: "Modelo Balcora",
  presetBadgeBling: "Bling",
  presetBadgeOwn: "Balcora",
  notImported: "Não importar",
  unnamedColumn: (position: number) => "Coluna " + position + " (sem nome)",
  example: (value: string) => "Ex.: " + value,
  directionLabel: "As contas são",
  receivable: "A receber (de clientes)",
  payable: "A pagar (a fornecedores)",
  defaultCategory: "Categoria padrão",
  noDefaultCategory: "Nenhuma (categoria desconhecida é erro)",
  defaultCategoryHint: "Para a linha cuja categoria não existe no Financeiro.",
  updateExisting: (noun: string) => "Atualizar existentes (sem marcar, " + noun + " que já existem são ignorados)",
  missingRequired: (labels: readonly string[]) => "Escolha a coluna de: " + labels.join(", ") + ".",
  changeFile: "Trocar arquivo",
  seePreview: "Ver prévia",
  validating: "Validando...",
  previewFailed: "Erro ao validar a planilha",
  previewTitle: "Prévia",
  previewIntro: "Nada foi gravado ainda. Linha com erro não entra; corrija na planilha e importe de novo (reimportar não duplica).",
  previewCounters: { create: "Criar", update: "Atualizar", skip: "Ignorar", error: "Com erro" },
  backToMapping: "Voltar ao mapeamento",
  importRows: (count: number) => "Importar " + count + " linha(s)",
  importing: "Importando...",
  commitFailed: "Erro ao importar",
  committed: (created: number, updated: number) => "Importação concluída: " + created + " criado(s), " + updated + " atualizado(s)",
  doneTitle: "Importação concluída",
  doneCounters: { created: "Criados", updated: "Atualizados", skipped: "Ignorados", failed: "Com erro" },
  downloadErrors: "Baixar linhas com erro",
  importAnother: "Importar outra planilha",
  chipAll: "Todas",
  chipErrors: "Com erro",
  chipWarnings: "Com aviso",
  columns: { line: "Linha", action: "Ação", record: "Registro", notes: "Observações" },
  showMore: (next: number, rest: number) => "Mostrar mais " + next + " de " + rest,
  emptyFilter: "Nenhuma linha neste filtro.",
  errorsHeaderLine: "Linha",
  errorsHeaderMessages: "Erros",
  errorsFile: (kind: ImportKind) => "linhas-com-erro-" + kind + ".csv",
} as const;
