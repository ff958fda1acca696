import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { attachmentDisposition, safeFileName } from "../src/reply.js";
import { CASHIER, useStub, type StubFixture } from "./support.js";

const PNG = Buffer.concat([Buffer.from([0x89]), Buffer.from("PNG\r\n\x1a\n"), Buffer.from("IHDR...")]);
const JPEG = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10]);
const WEBP = Buffer.concat([Buffer.from("RIFF"), Buffer.from([0x24, 0, 0, 0]), Buffer.from("WEBPVP8 ")]);
const SVG = Buffer.from('<?xml version="1.0"?>\n<!-- logo -->\n<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script><rect width="1" height="1"/></svg>');
const HTML = Buffer.from("<!doctype html><html><script>fetch('/steal')</script></html>");

const post = (body: unknown): RequestInit => ({ method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });

// presign → PUT → confirm, as the image field does; answers each step's status and the served file.
async function upload(fx: StubFixture, file: { category: string; mimeType: string; bytes: Buffer; name?: string }) {
  const session = await fx.signIn(CASHIER);
  const presign = await fx.callAs(session, "/files/presign", post({ mimeType: file.mimeType, originalName: file.name ?? "foto", sizeBytes: file.bytes.length, category: file.category }));
  if (presign.status !== 201) return { presign: presign.status, message: ((await presign.json()) as { message: string }).message };
  const { file: record, presignedUrl } = (await presign.json()) as { file: { id: string }; presignedUrl: string };
  const put = await fetch(presignedUrl, { method: "PUT", headers: { "Content-Type": file.mimeType }, body: file.bytes });
  if (put.status !== 200) return { presign: 201, put: put.status, message: ((await put.json()) as { message: string }).message };
  const confirmed = await fx.callAs(session, `/files/${record.id}/confirm`, { method: "PATCH", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ sizeBytes: file.bytes.length }) });
  return { presign: 201, put: 200, url: ((await confirmed.json()) as { url: string }).url };
}

describe("uploaded files", () => {
  const fx = useStub();

  it("each category takes only its image types, and the bytes must be what the type says", async () => {
    const photos = "Tipo de arquivo não aceito: envie uma imagem JPEG, PNG ou WebP.";
    const images = "Tipo de arquivo não aceito: envie uma imagem JPEG, PNG, WebP ou SVG.";
    const mismatch = "O conteúdo do arquivo não confere com o tipo informado.";
    const cases: [category: string, mimeType: string, bytes: Buffer, refusal: { presign?: string; put?: string } | null][] = [
      ["products", "image/png", PNG, null],
      ["products", "image/jpeg", JPEG, null],
      ["products", "image/webp", WEBP, null],
      ["products", "image/svg+xml", SVG, { presign: photos }],
      ["products", "text/html", HTML, { presign: photos }],
      ["company", "image/svg+xml", SVG, null],
      ["company", "image/png", PNG, null],
      ["company", "text/html", HTML, { presign: images }],
      ["misc", "application/octet-stream", PNG, { presign: images }],
      ["products", "image/png", HTML, { put: mismatch }],
      ["products", "image/jpeg", PNG, { put: mismatch }],
      ["company", "image/svg+xml", HTML, { put: mismatch }],
    ];
    for (const [category, mimeType, bytes, refusal] of cases) {
      const what = `${category} ${mimeType} ${bytes.subarray(0, 6).toString("hex")}`;
      const result = await upload(fx, { category, mimeType, bytes });
      if (refusal === null) assert.ok(result.url, what);
      else if (refusal.presign) assert.deepEqual([result.presign, result.message], [422, refusal.presign], what);
      else assert.deepEqual([result.put, result.message], [400, refusal.put], what);
    }
  });

  it("a file is served without sniffing, and an SVG opened on its own can run no script", async () => {
    const { url } = await upload(fx, { category: "company", mimeType: "image/svg+xml", bytes: SVG, name: "logo\u202egnp.svg" });
    const served = await fetch(url!);
    assert.equal(served.status, 200);
    assert.equal(served.headers.get("content-type"), "image/svg+xml");
    assert.equal(served.headers.get("x-content-type-options"), "nosniff");
    assert.equal(served.headers.get("content-security-policy"), "default-src 'none'; style-src 'unsafe-inline'; sandbox");
    assert.equal(served.headers.get("content-disposition"), "inline; filename*=UTF-8''logognp.svg");
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), SVG);
  });

  it("download names lose control characters, bidirectional controls and path separators", () => {
    const cases: [string, string][] = [
      ["NFCe-123.xml", "NFCe-123.xml"],
      ["relatório de março.pdf", "relatório de março.pdf"],
      ["a\u0000b.pdf", "ab.pdf"],
      ["linha\r\nnova.csv", "linhanova.csv"],
      ["tab\tx\u007f\u0085.txt", "tabx.txt"],
      ["fatura\u202efdp.exe", "faturafdp.exe"],
      ["\u2066\u2067\u2068isolado\u2069\u200e\u200f\u061c.pdf", "isolado.pdf"],
      ["../../etc/passwd", "....etcpasswd"],
      ["C:\\Windows\\x.dll", "C:Windowsx.dll"],
    ];
    for (const [name, safe] of cases) assert.equal(safeFileName(name), safe, JSON.stringify(name));
    assert.equal(attachmentDisposition("fatura\u202efdp\n.exe"), "attachment; filename=\"faturafdp.exe\"; filename*=UTF-8''faturafdp.exe");
  });
});
