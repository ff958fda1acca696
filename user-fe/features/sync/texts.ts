// The fixed texts of the synchronisation page and of the browser's offline card.

export const SYNC_TEXTS = {
  title: "Sincronização",
  subtitle: "Vendas feitas sem internet: a fila deste computador e o que precisa de conferência",
  tabQueue: "Neste computador",
  tabIssues: "Ocorrências",
  noTabs: "A fila de vendas sem internet fica no app do balcão. Aqui, no navegador, não há nada para sincronizar.",
  queueEmpty: "Nada na fila: tudo o que este computador vendeu está no servidor.",
  queueWaiting: (count: number) => (count === 1 ? "1 registro na fila, esperando conexão." : `${count} registros na fila, esperando conexão.`),
  lastSync: (when: string) => `Última sincronização: ${when}.`,
  neverSynced: "Ainda não sincronizou.",
  lastAttemptFailed: " A última tentativa falhou: ",
  keepComputer: "Não desinstale o app nem formate este computador antes de a fila esvaziar.",
  syncNow: "Sincronizar agora",
  columnWhen: "Quando",
  columnWhat: "O quê",
  columnTotal: "Total",
  columnSituation: "Situação",
  queueListEmpty: "Nenhuma venda feita neste computador nos últimos 7 dias.",
  pending: "Na fila",
  rejected: "Recusada: ",
  sentWithWarning: "Enviada, com aviso: ",
  sent: "Enviada",
  issuesIntro:
    "Venda feita sem internet não é recusada: o cliente já levou a mercadoria. Quando algo não bate (estoque negativo, unidade vendida duas vezes, desconto acima do limite, mês fechado), a venda entra e aparece aqui para alguém conferir.",
  chipOpen: "Abertas",
  chipResolved: "Resolvidas",
  columnComputer: "Computador",
  columnSale: "Venda",
  columnWarning: "Aviso",
  seeSale: "Ver venda",
  notRecorded: " não gravado: ",
  cashPostedOn: (date: string) => `Dinheiro lançado em ${date}`,
  resolved: "Resolvida",
  resolvedBy: (name: string) => ` por ${name}`,
  markResolved: "Marcar como resolvida",
  markedResolved: "Ocorrência marcada como resolvida.",
  markResolvedFailed: "Não foi possível marcar como resolvida.",
  noResolvedIssues: "Nenhuma ocorrência resolvida.",
  noOpenIssues: "Nenhuma ocorrência esperando.",
  browserTitle: "Este navegador",
  browserIntro:
    "Vende sem internet: guarda uma cópia do catálogo, abre o app sem conexão e envia as vendas quando ela volta. Para não perder vendas, não limpe os dados de navegação deste navegador.",
  browserNotPersisted:
    "O navegador não garantiu guardar os dados deste site: com o disco cheio, ele pode apagar a fila. Instalar o Balcora como aplicativo (ícone na barra de endereço) ajuda.",
  stopHere: "Parar de vender sem internet aqui",
  stopConfirm: "Parar",
  stopDescription:
    "A cópia do catálogo e dos clientes guardada neste navegador será apagada. Só é possível parar com a fila vazia: tudo o que foi vendido aqui precisa já estar no servidor.",
  stopped: "Este navegador parou de vender sem internet",
  stopFailed: "Não foi possível parar neste navegador.",
  registerTitle: "Vender sem internet neste computador",
  registerIntro:
    "Registre este computador na loja: ele guarda uma cópia do catálogo e dos clientes, continua vendendo quando a internet cair e envia essas vendas ao servidor quando a conexão volta.",
  registerNameLabel: "Nome deste computador",
  registerNamePlaceholder: "Caixa 1",
  registerButton: "Registrar este computador",
  registering: "Registrando...",
  registerNameRequired: "Informe o nome deste computador.",
  registerNameTooLong: (max: number) => `Use no máximo ${max} caracteres.`,
  registerFailed: "Não foi possível registrar este computador.",
  registered: (name: string) => `Computador registrado como ${name}. A cópia do catálogo começa agora.`,
  registerAskManager: "Para vender sem internet, um administrador ou gerente precisa registrar este computador aqui, em Sincronização.",
} as const;

export const DEVICE_NAME_MAX = 60;

export const SYNC_TAB = { queue: "fila", issues: "ocorrencias" } as const;
export const ISSUE_FILTER = { open: "abertas", resolved: "resolvidas" } as const;
export const ISSUES_PER_PAGE = 20;
