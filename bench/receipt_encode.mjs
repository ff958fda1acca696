// A 100-line DANFE with its QR Code: the median time per receipt of the layout alone, beside the
// layout and the ESC/POS encoding together, so the encoder's share is visible.
//   node bench/receipt_encode.mjs [runs]   (see scripts/bench)

import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { performance } from "node:perf_hooks";

const userFe = resolve(new URL("../user-fe", import.meta.url).pathname);
const esbuild = createRequire(join(userFe, "package.json"))("esbuild");
const runs = Number(process.argv[2] ?? 25);

// The interface's own modules, bundled as they are (the build constants keep their defaults).
const bundled = await esbuild.build({
  stdin: {
    contents: `export { buildDanfeNfce } from "./shared/printing/builders";
               export { layoutReceipt, paperProfile } from "./shared/printing/layout";
               export { encodeReceipt } from "./shared/printing/encode";`,
    resolveDir: userFe,
    loader: "ts",
  },
  bundle: true,
  format: "esm",
  platform: "node",
  write: false,
  logLevel: "silent",
  define: { "process.env": "{}" },
});
const { buildDanfeNfce, layoutReceipt, paperProfile, encodeReceipt } = await import(
  "data:text/javascript;base64," + Buffer.from(bundled.outputFiles[0].text).toString("base64")
);

const lines = Array.from({ length: 100 }, (_, i) => ({
  key: String(i),
  code: `SKU-${1000 + i}`,
  description: `Produto de demonstração número ${i + 1} com descrição longa — embalagem econômica`,
  quantity: (i % 7) + 0.5,
  unit: i % 3 === 0 ? "KG" : "UN",
  unitPrice: 3.25 + i,
  ncm: "09012100",
}));
const total = lines.reduce((sum, line) => sum + Math.round(line.quantity * line.unitPrice * 100), 0) / 100;
const key = "35260312345678000195650010000012341000012345";
const document = buildDanfeNfce({
  company: { name: "Casa Aurora Utilidades Ltda", cnpj: "12345678000195", address: { street: "Rua das Flores", number: "120", city: "Campinas", state: "SP" } },
  fallbackName: "Loja",
  lines,
  discount: 0,
  total,
  payments: [{ method: "dinheiro", amount: total }],
  customerDocument: null,
  issuedAt: "2026-03-10T15:30:00.000Z",
  fiscal: {
    nfceNumber: 1234,
    nfceSeries: 1,
    nfceKey: key,
    nfceProtocol: "135260000012345",
    nfceAuthorizedAt: "2026-03-10T15:30:04.000Z",
    nfceEnvironment: 1,
    nfceQrCode: `https://www.nfce.fazenda.sp.gov.br/qrcode?p=${key}|2|1|1|3A1F0C9E2B7D4E5F6A8B9C0D1E2F3A4B5C6D7E8F`,
    nfceEmissionType: 1,
  },
  approxTaxes: 120.5,
});
const profile = paperProfile("bobina80");

function medianMs(work) {
  for (let i = 0; i < 20; i++) work();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const started = performance.now();
    work();
    times.push(performance.now() - started);
  }
  return times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
}

// The default setting lets the encoder choose the code page of every character ("auto"); a fixed
// code page (the Portuguese cp860) is measured beside it, so a costly choice would show as the gap.
const fixed = { ...profile, codepage: "cp860" };
const printed = layoutReceipt(document, profile).length;
const layout = medianMs(() => layoutReceipt(document, profile));
const auto = medianMs(() => encodeReceipt(document, profile));
const cp860 = medianMs(() => encodeReceipt(document, fixed));
const bytes = encodeReceipt(document, profile).length;
const share = (total) => `${(((total - layout) / total) * 100).toFixed(0)} % encoder`;
console.log(`receipt of 100 lines with QR (${printed} printer lines, ${bytes} bytes), median of ${runs}:`);
console.log(`  layout alone:                         ${layout.toFixed(3)} ms`);
console.log(`  layout + encoding, code page auto:    ${auto.toFixed(3)} ms (${share(auto)}; target under 10 ms)`);
console.log(`  layout + encoding, code page cp860:   ${cp860.toFixed(3)} ms (${share(cp860)})`);
