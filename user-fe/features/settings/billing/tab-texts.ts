import type { BillingProvider } from "@/features/billing";
// The billing tab's readiness list and how-to, exactly as they read.


export const READINESS_TEXTS = {
  ready: "Pronto para emitir boleto",
  notReady: "O que falta para emitir boleto",
  status: { valid: "ok", warning: "atenção", missing: "falta" } as Record<string, string>,
  resolve: "Resolver",
} as const;

// A step of a how-to: plain and bold runs in order.
export type HelpStep = readonly (string | { bold: string })[];

export const HELP_TEXTS: Record<BillingProvider, { title: string; steps: readonly HelpStep[] }> = {
  bb: {
    title: "Como conseguir as credenciais no Banco do Brasil",
    steps: [
      ["Confirme com o gerente PJ que a empresa tem ", { bold: "convênio de cobrança" }, " ", "(BB Digital PJ › Contratação de Serviço › Cobrança) e anote número, tipo, carteira e variação."],
      ["No Portal Developers BB (developers.bb.com.br), crie um aplicativo com a ", { bold: "API Cobranças" }, ". O app de teste já vem com credenciais de homologação."],
      ["No aplicativo, use ", { bold: "Enviar para produção" }, " e informe o CNPJ da empresa. O representante legal assina o Termo de adesão."],
      ["Copie o client_id, o client_secret e a developer_application_key de produção para os campos acima e teste a conexão."],
    ],
  },
  inter: {
    title: "Como criar a integração no Inter",
    steps: [
      ["No Internet Banking PJ do Inter, abra", " ", { bold: "Soluções para sua empresa › Nova integração" }, "."],
      ["Marque as permissões de ", { bold: "Boleto com PIX" }, " (consultar e emitir)."],
      ["Baixe a chave e o certificado (.key e .crt) e anote o client_id e o client_secret."],
      ["Preencha os campos acima e teste a conexão."],
    ],
  },
  sicoob: {
    title: "Como conseguir o client_id no Sicoob",
    steps: [
      ["Confirme com o gerente que a conta tem ", { bold: "Cobrança Bancária" }, " contratada e anote o código do beneficiário."],
      ["Cadastre a empresa (pessoa jurídica) no Portal Developers do Sicoob (developers.sicoob.com.br)."],
      ["Em ", { bold: "Meus aplicativos › Gerar aplicativo" }, ", entre com o login do App Sicoob da empresa e o código que chega no celular."],
      ["Escolha a API ", { bold: "Cobrança Bancária V3" }, " e anexe a chave pública do certificado A1 da empresa (.pem)."],
      ["No ", { bold: "Sicoobnet Empresarial" }, ", autorize em Transações Pendentes › Autorização para Uso de APIs."],
      ["Copie o client_id do aplicativo para o campo acima e teste a conexão."],
    ],
  },
};

