// The interface's own platform layer (user-fe/shared/platform), bundled as it is and run in the
// real shell's page against the real bridge: one call of each family.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { interfaceBundle } from "./lib/bundle.mjs";
import { makeHome, startShell } from "./lib/shell.mjs";

// The platform layer as one script that leaves it on window for the test.
const platformBundle = () =>
  interfaceBundle(
    `import { platform, getPlatformKind } from "./shared/platform";
        window.__platformUnderTest = { platform, getPlatformKind };`,
  );

const h = makeHome();
const answerFile = join(h.root, "save-dialog-answer");
let shell;

before(async () => {
  shell = await startShell(h, { extraEnv: { BALCORA_TEST_SAVE_DIALOG_ANSWER: answerFile } });
  const loaded = await shell.session.evaluate(`(0, eval)(args[0]); return !!window.__platformUnderTest;`, await platformBundle());
  assert.deepEqual(loaded, { value: true });
});
after(async () => {
  await shell?.stop();
  h.remove();
});

const run = (body, ...args) => shell.session.evaluate(`const { platform, getPlatformKind } = window.__platformUnderTest;\n${body}`, ...args);

test("the page knows it runs in the shell and reads the app's version", async () => {
  assert.deepEqual(await run(`return getPlatformKind();`), { value: "desktop" });
  assert.deepEqual(await run(`return await platform.appVersion();`), { value: "0.2.1" });
});

test("a native command answers and a refused value comes back as the shell's text", async () => {
  assert.deepEqual(await run(`return await platform.secureGet("refresh_token");`).then((r) => r.error ?? "ok"), "ok");
  const refused = await run(`return await platform.deviceSettingSet("Printer", "Balcao");`);
  assert.equal(typeof refused.error, "string");
  assert.match(refused.error, /Printer/);
  assert.deepEqual(await run(`await platform.deviceSettingSet("printer", "Balcão"); return await platform.deviceSettingGet("printer");`), {
    value: "Balcão",
  });
});

test("saving a file goes through the save dialog and writes the bytes", async () => {
  const target = join(h.root, "vendas.csv");
  writeFileSync(answerFile, target + "\n");
  const bytes = [0xef, 0xbb, 0xbf, ...Buffer.from("Produto;Valor\r\nCafé;12,50\r\n")];
  const saved = await run(`return await platform.saveFile(new Blob([new Uint8Array(args[0])]), "vendas.csv");`, bytes);
  assert.deepEqual(saved, { value: true });
  assert.deepEqual([...readFileSync(target)], bytes);

  writeFileSync(answerFile, "");
  const cancelled = await run(`return await platform.saveFile(new Blob(["x"]), "outro.csv");`);
  assert.deepEqual(cancelled, { value: false });
  assert.equal(existsSync(join(h.root, "outro.csv")), false);
});
