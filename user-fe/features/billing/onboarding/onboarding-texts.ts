// The first steps' fixed texts, exactly as the checklist shows them.

export const ONBOARDING_TEXTS = {
  title: "Primeiros passos da cobrança",
  progress: (done: number, total: number) => `${done} de ${total} feitos. Do convênio ao primeiro boleto real.`,
  hide: "Ocultar",
  hideLabel: "Ocultar primeiros passos",
  progressLabel: "Progresso dos primeiros passos",
  stepLabel: (index: number, label: string) => `${index}. ${label}`,
  done: " (feito)",
  current: " (próximo passo)",
  pending: " (pendente)",
} as const;
