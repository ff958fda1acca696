export type StatusTone = "authorized" | "rejected" | "pending" | "cancelled" | "neutral" | "primary";

export interface StatusLook {
  tone: StatusTone;
  label: string;
}

// Every status word the back-end sends, in one place, so that a sale, a bill and a quote in the
// same state look the same on every page.
const TONES: Record<StatusTone, Record<string, string>> = {
  authorized: {
    autorizada: "Autorizada",
    entrada: "Entrada",
    recebida: "Recebida",
    paga: "Paga",
    a_pagar: "A pagar",
    applied: "Aplicada",
    recorrente_ativa: "Ativa",
    active: "Ativo",
    valid: "Válido",
    approved: "Aprovado",
    entregue: "Entregue",
    available: "Disponível",
  },
  rejected: {
    rejeitada: "Rejeitada",
    saida: "Saída",
    vencida: "Vencida",
    expired: "Expirado",
    rejected: "Rejeitado",
  },
  pending: {
    enviada: "Enviada",
    pendente: "Pendente",
    contingencia: "Contingência",
    a_receber: "A receber",
    a_vencer: "A vencer",
    parcial: "Parcial",
    aguardando: "Aguardando a venda ser paga",
    open: "Aberta",
    pausada: "Pausada",
    ajuste: "Ajuste",
    missing: "Ausente",
    sent: "Enviado",
    em_execucao: "Em execução",
    returned: "Devolvido",
  },
  cancelled: {
    cancelada: "Cancelada",
    boleto_cancelado: "Boleto cancelado",
    estornada: "Estornada",
    cancelled: "Cancelada",
    encerrada: "Encerrada",
    inactive: "Inativo",
  },
  neutral: {
    rascunho: "Rascunho",
    concluida: "Concluída",
    draft: "Rascunho",
    aberta: "Aberta",
    sold: "Vendido",
  },
  primary: {
    converted: "Convertido",
    pronta: "Pronta",
  },
};

const STATUS_LOOKS: ReadonlyMap<string, StatusLook> = new Map(
  (Object.entries(TONES) as [StatusTone, Record<string, string>][]).flatMap(([tone, labels]) =>
    Object.entries(labels).map(([status, label]) => [status, { tone, label }] as const),
  ),
);

export function statusLook(status: string): StatusLook {
  return STATUS_LOOKS.get(status) ?? { tone: "neutral", label: status };
}

export const STATUS_TONE_CLASSES: Record<StatusTone, string> = {
  authorized: "bg-status-authorized-bg text-status-authorized",
  rejected: "bg-status-rejected-bg text-status-rejected",
  pending: "bg-status-pending-bg text-status-pending",
  cancelled: "bg-status-cancelled-bg text-status-cancelled",
  neutral: "bg-surface-2 text-muted",
  primary: "bg-primary-soft text-primary-soft-fg",
};
