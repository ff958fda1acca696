export type ConfirmableAction = "send" | "approve" | "reject" | "reopen" | "duplicate" | "serviceOrder" | "convert";

export interface ActionTexts {
  title: string;
  // The conversion's message is its form, drawn by the page.
  message: string | null;
  confirmLabel: string;
  notice: string;
  destructive: boolean;
}

export const QUOTE_ACTIONS: Record<ConfirmableAction, ActionTexts> = {
  send: {
    title: "Enviar para o cliente",
    message: "O orçamento fica travado para edição depois de enviado. Se precisar mudar alguma coisa, você pode reabrir a qualquer momento.",
    confirmLabel: "Sim, enviar",
    notice: "Orçamento enviado.",
    destructive: false,
  },
  approve: {
    title: "O cliente aprovou?",
    message: "Marque como aprovado só depois que o cliente confirmar que aceita os valores.",
    confirmLabel: "Sim, o cliente aprovou",
    notice: "Orçamento aprovado.",
    destructive: false,
  },
  reject: {
    title: "O cliente recusou?",
    message: "O orçamento fica marcado como recusado. Você ainda pode reabrir para negociar outros valores.",
    confirmLabel: "Sim, o cliente recusou",
    notice: "Orçamento marcado como recusado.",
    destructive: true,
  },
  reopen: {
    title: "Reabrir para editar",
    message: "O orçamento volta a ser rascunho e você pode alterar tudo de novo. Se já estava vencido, a validade é renovada.",
    confirmLabel: "Reabrir",
    notice: "Orçamento reaberto. Agora dá para editar.",
    destructive: false,
  },
  duplicate: {
    title: "Duplicar orçamento",
    message: "Cria um orçamento novo com os mesmos itens e um número próprio. Este aqui fica como está.",
    confirmLabel: "Duplicar",
    notice: "Orçamento duplicado.",
    destructive: false,
  },
  serviceOrder: {
    title: "Abrir ordem de serviço",
    message:
      "A OS herda itens, cliente e campos do orçamento, e é nela que você registra as peças usadas e cobra no fim. O orçamento fica convertido e não vira mais venda direta.",
    confirmLabel: "Abrir OS",
    notice: "Ordem de serviço aberta.",
    destructive: false,
  },
  convert: {
    title: "Converter em venda",
    message: null,
    confirmLabel: "Confirmar e gerar a venda",
    notice: "Venda gerada a partir do orçamento.",
    destructive: true,
  },
};

export const QUOTE_DETAIL_TEXTS = {
  title: (number: number) => `Orçamento Nº ${number}`,
  fallbackTitle: "Orçamento",
  back: "Orçamentos",
  loadLabel: "o orçamento",
  backToList: "Voltar para Orçamentos",
  edit: "Editar",
  print: "Imprimir",
  viewAsCustomer: "Ver como cliente",
  whatsapp: "WhatsApp",
  copyLink: "Copiar link",
  duplicate: "Duplicar",
  linkCopied: "Link copiado",
  copyFailed: "Não foi possível copiar o link. Copie da barra de endereço da página do orçamento.",
  actionFailed: "Não foi possível concluir a ação. Tente novamente.",
  serviceOrderFailed: "Não foi possível abrir a OS. Tente novamente.",
  rejectedTitle: "O cliente recusou este orçamento.",
  rejectedBody: "Você pode reabrir e negociar outros valores, ou duplicar para começar uma proposta nova.",
  expiredTitle: "Este orçamento perdeu a validade.",
  expiredBody: "Reabra para atualizar a data de validade e enviar de novo.",
  items: "Itens do orçamento",
  itemColumn: "Produto/Serviço",
  quantity: "Qtd",
  unitPrice: "Preço unit.",
  total: "Total",
  noItems: "Nenhum item encontrado.",
  summary: "Resumo",
  status: "Status",
  validUntil: "Válido até",
  operator: "Operador",
  customer: "Cliente",
  noCustomer: "Sem cliente",
  assetFallback: "Bem",
  subtotal: "Subtotal",
  discount: "Desconto",
  viewServiceOrder: "Ver ordem de serviço →",
  viewSale: "Ver venda gerada →",
  send: "Enviar para o cliente",
  approve: "O cliente aprovou",
  reject: "O cliente recusou",
  reopen: "Reabrir para editar",
  openServiceOrder: "Abrir ordem de serviço",
  convertToSale: "Converter em venda",
  looseItemNote:
    "Orçamento com item avulso não vira venda, porque a venda baixa estoque e exige produto do catálogo. O fluxo termina aqui, como aprovado.",
  convertWarning: "A venda é registrada e o estoque é baixado. Não dá para desfazer por aqui.",
  noNfceForLabour:
    "Este orçamento tem mão de obra, então não sai NFC-e: nota de serviço é municipal (NFS-e). A venda é registrada normalmente.",
  shortfallTitle: "Itens comprados para este serviço",
  shortfallHelp: "Quanto você pagou por unidade? Deixe em branco se não souber — a compra é registrada mesmo assim, só fica sem custo.",
  missingUnits: (missing: string) => `${missing} un`,
  costPlaceholder: "0,00",
  supplier: "Fornecedor (opcional)",
  howPaid: "Como o cliente pagou?",
} as const;

export const QUOTE_STEPS = {
  draft: "Rascunho",
  sent: "Enviado",
  approved: "Aprovado",
  convertedToSale: "Virou venda",
  convertedToServiceOrder: "Virou OS",
} as const;

export const NEXT_STEP_TEXTS = {
  draft: "Próximo passo: confira os valores e imprima ou mande no WhatsApp para o cliente.",
  sent: "Aguardando a resposta do cliente. Quando ele responder, marque como aprovado ou recusado.",
  approved: "O cliente aprovou. Pode começar o serviço.",
  convertedToSale: "Este orçamento virou uma venda.",
  convertedToServiceOrder: "Este orçamento virou uma ordem de serviço.",
} as const;
