// Signing in without the server in the real shell: an operator who signed in here with the
// server comes in again while it is away, but not once that online sign-in is more than 7 days
// old. The stand-in runs inside this process; "away" is control.stopResponding().

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startStub } from "../../../backend-stub/src/index.ts";
import { AUTH_TEXTS } from "./texts.mjs";
import { pageDriver } from "../lib/page.mjs";
import { makeHome, startShell } from "../lib/shell.mjs";
import { signedInText, signInOnline, signOut, waitForOperatorRecord } from "./device.mjs";
import { ageOperator } from "./local-db.mjs";

let stub;
let shell;
const home = makeHome();

before(async () => {
  stub = await startStub({ port: 3086 });
  shell = await startShell(home);
});
after(async () => {
  await shell?.stop();
  await stub?.close();
  home.remove();
});

test("a known operator signs in without the server, until the online sign-in is 8 days old", async () => {
  const { session } = shell;
  const page = pageDriver(session);
  await signInOnline(session, page, stub.control.issueDeviceCredential(), "caixa@loja.test");
  const record = await waitForOperatorRecord(session, "caixa@loja.test");
  assert.ok(!JSON.stringify(record).includes("senha123"), "never the password itself");
  await signOut(session, page);

  stub.control.stopResponding();
  try {
    await page.signIn("caixa@loja.test");
    await session.waitFor(`return ${signedInText}.includes("Carla Dias")`);
    assert.ok(await session.execute(`return localStorage.getItem("erp_offline_session") !== null`), "an offline session");
    await signOut(session, page);

    await ageOperator(session, "caixa@loja.test", 8);
    await page.signIn("caixa@loja.test");
    await page.find('[role="alert"]', AUTH_TEXTS.offlineExpired);
    assert.equal(await session.execute(`return location.pathname.startsWith("/login")`), true);
  } finally {
    stub.control.resume();
  }
});
