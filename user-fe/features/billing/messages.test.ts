import { describe, expect, it } from "vitest";
import { buildChargeMessage, buildMultiTitleMessage, buildOverdueMessage, mailtoLink } from "./messages";

// The pages format money with a no-break space after "R$"; the expectations read plainer with a space.
const plain = (text: string) => text.replace(/\u00a0/g, " ");
const LINK = "https://loja.test/boleto/?t=abc";
const item = (number: number, amount: number, dueDate: string) => ({ number, amount, dueDate });

describe("buildChargeMessage", () => {
  it.each<[string, Parameters<typeof buildChargeMessage>[0], string]>([
    [
      "one boleto",
      { customerName: "  maria   da silva ", storeName: null, description: "Pedido 12", items: [item(1, 150, "2025-05-10")], link: LINK },
      "Olá, maria!\n\nSegue o boleto (Pedido 12): R$ 150,00, vencimento 10/05/2025.\n\nPara ver e baixar o PDF:\n" + LINK,
    ],
    [
      "a booklet, its total added in centavos, without a name",
      { customerName: null, storeName: null, description: null, items: [item(1, 0.1, "2025-05-10"), item(2, 0.2, "2025-06-10")], link: LINK },
      "Olá!\n\nSegue o carnê: 2 boletos, total de R$ 0,30.\nParcela 1: R$ 0,10, vence 10/05/2025\nParcela 2: R$ 0,20, vence 10/06/2025\n\nPara ver e baixar o PDF:\n" + LINK,
    ],
    [
      "a blank name counts as none; a store name is named",
      { customerName: "   ", storeName: "Loja Demo", description: null, items: [item(1, 10, "2025-05-10")], link: LINK },
      "Olá!\n\nSegue o boleto da Loja Demo: R$ 10,00, vencimento 10/05/2025.\n\nPara ver e baixar o PDF:\n" + LINK,
    ],
    [
      "a Pix charge of one item with its code",
      { customerName: "Ana", storeName: null, description: "Serviço", items: [item(1, 99.9, "2025-05-10")], link: LINK, pix: { copiaECola: "000201PIX" } },
      "Olá, Ana!\n\nSegue a cobrança Pix (Serviço): R$ 99,90, vencimento 10/05/2025.\n\nPix copia e cola:\n000201PIX\n\nPara pagar com Pix (QR e copia e cola):\n" +
        LINK +
        "\n\nDepois de pagar, me envie o comprovante, por favor.",
    ],
    [
      "a Pix charge of several items without a code",
      { customerName: "Ana", storeName: null, description: null, items: [item(1, 50, "2025-05-10"), item(2, 50, "2025-06-10")], link: LINK, pix: { copiaECola: null } },
      "Olá, Ana!\n\nSegue a cobrança Pix: 2 parcelas, total de R$ 100,00.\nParcela 1: R$ 50,00, vence 10/05/2025\nParcela 2: R$ 50,00, vence 10/06/2025\n\nPara pagar com Pix (QR e copia e cola):\n" +
        LINK +
        "\n\nDepois de pagar, me envie o comprovante, por favor.",
    ],
  ])("%s", (_name, input, text) => {
    expect(plain(buildChargeMessage(input))).toBe(text);
  });
});

describe("messages of several titles", () => {
  const groups = [
    { description: "Pedido 12", items: [item(1, 0.1, "2025-05-10"), item(2, 0.2, "2025-06-10")], link: "L1" },
    { description: "Pedido 13", items: [item(3, 0.7, "2025-04-01")], link: "L2" },
  ];

  it("one group is the message of that title", () => {
    expect(buildMultiTitleMessage({ customerName: "João", groups: [groups[1]!] })).toBe(
      buildChargeMessage({ customerName: "João", storeName: null, description: "Pedido 13", items: groups[1]!.items, link: "L2" }),
    );
  });

  it("several groups, with the sum of all in centavos", () => {
    expect(plain(buildMultiTitleMessage({ customerName: "João Souza", groups }))).toBe(
      [
        "Olá, João!",
        "",
        "Seguem os boletos: 3 boletos, total de R$ 1,00.",
        "",
        "Pedido 12:",
        "Parcela 1: R$ 0,10, vence 10/05/2025",
        "Parcela 2: R$ 0,20, vence 10/06/2025",
        "Para ver e baixar o PDF: L1",
        "",
        "Pedido 13:",
        "Parcela 3: R$ 0,70, vence 01/04/2025",
        "Para ver e baixar o PDF: L2",
      ].join("\n"),
    );
  });

  it.each([
    [
      "overdue boletos of several titles",
      groups,
      [
        "Olá!",
        "",
        "Consta em aberto conosco:",
        "Pedido 12, parcela 1: R$ 0,10, venceu 10/05/2025",
        "Pedido 12, parcela 2: R$ 0,20, venceu 10/06/2025",
        "Pedido 13, parcela 3: R$ 0,70, venceu 01/04/2025",
        "Total: R$ 1,00, mais os encargos de atraso calculados pelo banco.",
        "",
        "Para ver e baixar os boletos:",
        "Pedido 12: L1",
        "Pedido 13: L2",
        "",
        "Se já pagou, desconsidere e, se puder, me envie o comprovante.",
      ],
    ],
    [
      "overdue boletos of one title",
      [groups[1]!],
      [
        "Olá!",
        "",
        "Consta em aberto conosco:",
        "Pedido 13, parcela 3: R$ 0,70, venceu 01/04/2025",
        "Total: R$ 0,70, mais os encargos de atraso calculados pelo banco.",
        "",
        "Para ver e baixar o boleto:",
        "L2",
        "",
        "Se já pagou, desconsidere e, se puder, me envie o comprovante.",
      ],
    ],
  ])("%s", (_name, overdue, lines) => {
    expect(plain(buildOverdueMessage({ customerName: null, groups: overdue }))).toBe(lines.join("\n"));
  });
});

describe("mailtoLink", () => {
  it("percent-encodes the subject and the body, so names, marks and line breaks arrive whole", () => {
    const body = "Olá, José & Cia!\n\nLinha: 23793.38128 #2\nPix: 0002?a=1";
    const link = mailtoLink("", "Boleto R$ 150,00, vence 10/05/2025", body);
    expect(link).toBe("mailto:?subject=Boleto%20R%24%20150%2C00%2C%20vence%2010%2F05%2F2025&body=" + encodeURIComponent(body));
    const parsed = new URL(link);
    expect(parsed.searchParams.get("body")).toBe(body);
    expect([...parsed.searchParams.keys()]).toEqual(["subject", "body"]);
    expect(mailtoLink("joao@cliente.test", "a", "b")).toBe("mailto:joao@cliente.test?subject=a&body=b");
  });
});
