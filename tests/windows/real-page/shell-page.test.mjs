// The Windows executable under Wine with its web view in a real Chromium page: the interface
// served by the shell's asset handler, its bridge script talking to the shell through the web
// view's messages (which carry their sending document, from the top document only, as WebView2's
// do), and a sign-in against the stand-in back-end that keeps its session in Wine's Credential
// Manager.

import { test } from "node:test";
import assert from "node:assert/strict";
import { waitUntil } from "../../e2e/lib/wait.mjs";
import { calls, realPageSuite, signIn } from "./real-page-suite.mjs";

const suite = realPageSuite();

test("every request of the page is answered by the shell's asset handler", async () => {
  const { page, harness } = suite;
  await page.waitForURL((url) => url.pathname.startsWith("/login"));
  await page.locator("#login-email").waitFor();
  const { requests } = harness.seen;
  assert.ok(requests.some((r) => /^balcora:\/\/app\/_next\/static\/chunks\/.+\.js$/.test(r.url)), "the page's scripts came from the shell");
  assert.ok(requests.some((r) => /\.css$/.test(r.url)), "its stylesheet came from the shell");
  assert.deepEqual(requests.filter((r) => r.status !== 200), [], "every request was answered with 200");
  // The stylesheet the shell served is the one the page applies.
  const font = await page.evaluate(() => getComputedStyle(document.body).fontFamily);
  assert.match(font, /Geist/);
});

test("a call reaches the shell from the page's document and its answer comes back", async () => {
  const { page, harness } = suite;
  assert.equal(await page.evaluate(() => window.__BALCORA_SHELL__), true);
  assert.equal(await page.evaluate(() => window.__BALCORA__.invoke("plugin:app|version")), "0.2.1");
  const refused = await page.evaluate(() => window.__BALCORA__.invoke("plugin:dialog|message", { message: "x" }).then(() => null, (e) => e));
  assert.equal(refused, "Command plugin:dialog|message not allowed by the capability of this window");
  // A raw call: its bytes in the request's body, its answer through the handler's deferral.
  assert.equal(await page.evaluate(() => window.__BALCORA__.invokeRaw("plugin:app|version", new Uint8Array([0, 255, 10]))), "0.2.1");
  // The web view told the shell which document sent each call.
  const [versionCall] = calls(harness, "plugin:app|version");
  assert.equal(versionCall.source, "balcora://app/login/");
});

test("the web view's channel is in every frame, and only the top document's messages reach the shell", async () => {
  const { page, harness } = suite;
  await page.evaluate(async () => {
    const frame = document.createElement("iframe");
    frame.src = "/forgot/";
    const loaded = new Promise((resolve) => frame.addEventListener("load", resolve, { once: true }));
    document.body.append(frame);
    await loaded;
    frame.contentWindow.chrome.webview.postMessage({ from: "frame" });
    window.chrome.webview.postMessage({ from: "top" });
    frame.remove();
  });
  const froms = (list) => list.map((message) => ({ source: message.source, from: JSON.parse(message.json).from })).filter((m) => m.from);
  await waitUntil("the top document's message", () => froms(harness.seen.messages).length === 1, { seen: () => harness.seen.messages });
  assert.deepEqual(froms(harness.seen.messages), [{ source: "balcora://app/login/", from: "top" }]);
  assert.deepEqual(froms(harness.seen.frameMessages), [{ source: "balcora://app/forgot/", from: "frame" }]);
});

test("the admin signs in against the stand-in and the session is kept by the shell", async () => {
  const { page } = suite;
  await signIn(page, "admin@loja.test");
  const refreshToken = await waitUntil("the refresh token in the credential store", () =>
    page.evaluate(() => window.__BALCORA__.invoke("secure_get", { key: "refresh_token" })),
  );
  assert.equal(typeof refreshToken, "string");
  assert.equal(await page.evaluate(() => localStorage.getItem("erp_refresh_token")), null, "not in the page's storage");
});
