// How the interface explains a command the server refused, or a warning on one it accepted.

import { ownEntry } from "@/shared/format";

export const REJECTION_TEXTS: Readonly<Record<string, string>> = {
  product_not_found: "Um produto desta venda não existe mais no cadastro da loja.",
  invalid_payload: "A venda chegou incompleta ao servidor.",
  nfce_offline_not_allowed: "Venda sem internet não emite NFC-e.",
  operator_unknown: "O operador desta venda não está mais ativo na loja.",
  operator_other_store: "O operador desta venda é de outra loja.",
  operator_missing: "A venda não diz quem a fez.",
  out_of_order: "A venda chegou fora de ordem.",
  id_conflict: "O número deste registro já existe no servidor.",
  session_not_found: "O caixa desta operação não chegou ao servidor (a abertura dele foi recusada).",
  document_taken: "Já existe no servidor um cliente com este CPF ou CNPJ.",
};

const NO_REJECTION_CODE_TEXT = "O servidor não conseguiu registrar.";

export const OUTBOX_FLAG_LABELS: Readonly<Record<string, string>> = {
  stock_negative: "Estoque ficou negativo",
  unit_conflict: "Unidade (IMEI/série) já vendida",
  discount_over_limit: "Desconto acima do limite do vendedor",
  discount_not_allowed: "Desconto sem permissão",
  seller_invalid: "Vendedor não vale mais",
  register_closed: "Caixa fechado",
  price_stale: "Preço diferente do cadastro",
  product_inactive: "Produto desativado",
  customer_missing: "Cliente não encontrado",
  closed_month: "Mês fechado no Financeiro",
  register_already_open: "Outro caixa já estava aberto",
  not_allowed: "Feito sem a permissão para isso",
};

export function describeRejection(code: string | null | undefined): string {
  if (!code) return NO_REJECTION_CODE_TEXT;
  return ownEntry(REJECTION_TEXTS, code) ?? code;
}

export function describeFlags(flags: readonly string[]): string {
  return flags.map((flag) => ownEntry(OUTBOX_FLAG_LABELS, flag) ?? flag).join(" · ");
}
