// Offline operation in Chromium against the stand-in: a computer with a device credential signs
// known operators in without the server, with the real IndexedDB and Web Crypto.
import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach, describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { AUTH_TEXTS as T } from "../features/auth/texts";
import { FRAME_TEXTS as F } from "../features/frame/texts";
import { openPage, startE2e, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;
let problems: string[];

// The browser logs refused requests itself; and with a device credential it registers /sw.js,
// which the web deployment serves and this export does not.
const EXPECTED_NETWORK_NOISE = [/Failed to load resource/, /net::ERR_/, /unsupported MIME type/];
const DAY = 86_400_000;

before(async () => {
  e2e = await startE2e();
});
after(() => e2e.close());
beforeEach(async () => {
  e2e.stub.control.reset();
  ({ context, page, problems } = await openPage(e2e, EXPECTED_NETWORK_NOISE));
});
afterEach(async () => {
  e2e.stub.control.resume();
  await context.close();
  assert.deepEqual(problems, []);
});

async function signIn(email: string, password = "senha123"): Promise<void> {
  await page.getByLabel(T.email, { exact: true }).fill(email);
  await page.getByLabel(T.password, { exact: true }).fill(password);
  await page.getByRole("button", { name: T.submitLogin, exact: true }).click();
}

// The operator copy is written after the session opened, without holding the sign-in up.
async function operatorRecord(email: string): Promise<{ verifiedAt: string; hash: string } | null> {
  return page.evaluate(
    (key) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("vendalume-offline");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains("operators")) return resolve(null);
          const read = db.transaction("operators").objectStore("operators").get(key);
          read.onsuccess = () => resolve(read.result ?? null);
          read.onerror = () => reject(read.error);
        };
      }),
    email,
  );
}

async function ageOperatorRecord(email: string, days: number): Promise<void> {
  await page.evaluate(
    ({ key, at }) =>
      new Promise<void>((resolve, reject) => {
        const open = indexedDB.open("vendalume-offline");
        open.onsuccess = () => {
          const store = open.result.transaction("operators", "readwrite").objectStore("operators");
          const read = store.get(key);
          read.onsuccess = () => {
            const write = store.put({ ...read.result, verifiedAt: new Date(at).toISOString() });
            write.onsuccess = () => resolve();
            write.onerror = () => reject(write.error);
          };
        };
      }),
    { key: email, at: Date.now() - days * DAY },
  );
}

async function signInOnlineThenOut(email: string): Promise<void> {
  const credential = e2e.stub.control.issueDeviceCredential();
  await page.goto("/login/");
  await page.evaluate((value) => localStorage.setItem("erp_device_credential", value), credential);
  await signIn(email);
  await page.getByTestId("signed-in").waitFor();
  for (let round = 0; round < 200 && (await operatorRecord(email)) === null; round += 1) await page.waitForTimeout(50);
  const record = await operatorRecord(email);
  assert.ok(record, "the operator was remembered");
  assert.ok(!JSON.stringify(record).includes("senha123"), "never the password itself");
  await page.getByRole("button", { name: F.signOut }).first().click();
  await page.waitForURL("**/login/");
}

describe("offline sign-in", () => {
  it("an operator signs in without the server after a first online sign-in, and the session survives a reload", async () => {
    await signInOnlineThenOut("caixa@loja.test");
    e2e.stub.control.stopResponding();
    await signIn("CAIXA@loja.test ");
    await page.getByTestId("signed-in").getByText("Carla Dias").waitFor();
    assert.ok(await page.evaluate(() => localStorage.getItem("erp_offline_session")));
    await page.reload();
    await page.getByTestId("signed-in").getByText("Carla Dias").waitFor();
  });

  it("refuses a wrong password, an unknown operator, and an online sign-in older than 7 days", async () => {
    await signInOnlineThenOut("caixa@loja.test");
    e2e.stub.control.stopResponding();
    await signIn("caixa@loja.test", "errada1");
    await page.getByRole("alert").getByText(T.offlineWrong).waitFor();
    await signIn("gerente@loja.test");
    await page.getByRole("alert").getByText(T.offlineUnknown).waitFor();
    await ageOperatorRecord("caixa@loja.test", 8);
    await signIn("caixa@loja.test");
    await page.getByRole("alert").getByText(T.offlineExpired).waitFor();
  });
});
