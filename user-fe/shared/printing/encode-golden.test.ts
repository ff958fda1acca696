import { describe, expect, it } from "vitest";
import { buildTestPage } from "./builders";
import { encodeReceipt, hexDump } from "./encode";
import { danfe, fiscal, line, ON_COMMAND_BYTES, receipt } from "./fixtures.testing";
import { paperProfile, type EncodeProfile } from "./layout";
import { NON_FISCAL_COPY_LABELS } from "./texts";
import type { PrintDocument, ReceiptLine } from "./model";

// Whole jobs pinned byte for byte. The encoder's automatic code-page choice decides, for every
// character, which table (and so which ESC t switches) reaches the printer; these files hold what
// it sends for the documents the builders make and for texts that need many tables, so a faster
// road to the same bytes (or a library upgrade) shows any difference as a diff of these files.
// Regenerate with `npx vitest run shared/printing/encode-golden.test.ts -u` and read the diff.

const accented: ReceiptLine[] = [
  line("Pão de açúcar 500 g", 2, 8.9),
  line("Maçã Fuji (kg)", 1.25, 11.99, { unit: "KG" }),
  line("Café São João extraforte", 1, 18.5),
  line("Açaí com guaraná", 3, 12),
  line("Pêssego em calda — lata", 1, 14.75),
  line("Crème brûlée à moda da avó", 2, 9.5),
  line("Ñandú, Über, Ørsted, Œuvre, Ÿ", 1, 1),
];

const symbols: ReceiptLine[] = [
  line("Óleo 5W-30 ½ L", 1, 32.9),
  line("Fio 2,5 mm² (rolo 100 m)", 1, 189),
  line("Termômetro ±0,1 °C", 1, 45),
  line("Vale-presente € 10 · £ 9 · ¥ 1000", 1, 10),
  line("Copo “térmico” ‘inox’ … 500 ml", 2, 29.9),
  line("Cabo ≥ 2 m ≤ 5 m ≠ 3 m", 1, 15),
  line("Ωmega αβγ Пример Ёлка ĄĘŁŃŚŹŻ ğış ŐŰ", 1, 1),
  line("Tecla ☺☻ setas ← → ↔ sinal ⌂ " + ON_COMMAND_BYTES.slice(0, 12), 1, 1),
  line("Festa 🎉 balões 🎈", 1, 5),
];

// Long descriptions that wrap, a weighed unit and a QR: the shape of a busy shop's NFC-e.
const longLines: ReceiptLine[] = Array.from({ length: 12 }, (_, i) =>
  line(`Produto de demonstração número ${i + 1} com descrição longa — embalagem econômica`, (i % 7) + 0.5, 3.25 + i, {
    key: String(i),
    code: `SKU-${1000 + i}`,
    unit: i % 3 === 0 ? "KG" : "UN",
    ncm: "09012100",
  }),
);

const totalOf = (lines: ReceiptLine[]) =>
  lines.reduce((sum, item) => sum + Math.round(item.quantity * item.unitPrice * 100), 0) / 100;

const sale = (lines: ReceiptLine[], extra: Parameters<typeof receipt>[0] = {}) =>
  receipt({ lines, total: totalOf(lines), payments: [{ method: "dinheiro", amount: totalOf(lines) }], ...extra });

const auto = (paper: PrintDocument["paper"] = "bobina80", over: Partial<EncodeProfile> = {}): EncodeProfile => ({
  ...paperProfile(paper),
  codepage: "auto",
  ...over,
});

interface GoldenJob {
  name: string;
  document: PrintDocument;
  profile: EncodeProfile;
  openDrawer?: boolean;
}

const documents: Array<[string, PrintDocument]> = [
  ["receipt", receipt()],
  ["receipt-cash-change", receipt({ cashReceived: 50, customerName: "José Ângelo", operator: "Conceição" })],
  ["receipt-two-copies", { ...receipt(), copies: [...NON_FISCAL_COPY_LABELS] }],
  ["danfe", danfe()],
  ["danfe-contingency", danfe({ fiscal: { ...fiscal, nfceProtocol: null, nfceAuthorizedAt: null, nfceEmissionType: 9 } })],
  ["danfe-homologation-cpf", danfe({ customerDocument: "12345678909", fiscal: { ...fiscal, nfceEnvironment: 2 } })],
  ["danfe-long", danfe({ lines: longLines, total: totalOf(longLines), approxTaxes: 120.5 })],
  ["test-page", buildTestPage({ printer: "EPSON TM-T20X", now: new Date("2026-03-10T15:30:00.000Z") })],
  ["accented", sale(accented, { customerName: "Conceição Araújo" })],
  ["symbols", sale(symbols)],
];

const jobs: GoldenJob[] = [
  ...documents.map(([name, document]) => ({ name: `${name}.auto`, document, profile: auto() })),
  ...["cp860", "cp858", "windows1252"].flatMap((codepage) =>
    ["accented", "symbols", "danfe"].map((name) => ({
      name: `${name}.${codepage}`,
      document: documents.find(([key]) => key === name)![1],
      profile: auto("bobina80", { codepage }),
    })),
  ),
  { name: "accented.auto.58mm", document: sale(accented, { paper: "bobina58" }), profile: auto("bobina58") },
  { name: "symbols.auto.42col", document: sale(symbols), profile: auto("bobina80", { columns: 42 }) },
  { name: "receipt.auto.drawer-no-cut", document: sale(accented), profile: auto("bobina80", { cut: "none" }), openDrawer: true },
  { name: "test-page.auto.58mm.full-cut", document: buildTestPage({ printer: "Térmica 58", paper: "bobina58", now: new Date("2026-03-10T15:30:00.000Z") }), profile: auto("bobina58", { cut: "full" }) },
];

// One printed line per row (a break after every line feed), so a diff points at the line.
function goldenText(bytes: Uint8Array): string {
  return hexDump(bytes).replace(/ 0a /g, " 0a\n") + "\n";
}

describe("golden ESC/POS jobs", () => {
  it.each(jobs.map((job) => [job.name, job] as const))("%s", async (name, job) => {
    const bytes = encodeReceipt(job.document, job.profile, { openDrawer: job.openDrawer ?? false });
    await expect(goldenText(bytes)).toMatchFileSnapshot(`./golden/${name}.hex`);
  });
});
