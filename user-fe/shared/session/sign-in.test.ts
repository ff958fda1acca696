// @vitest-environment jsdom
// Signing in against the stand-in back-end when the platform's secure storage cannot keep the
// refresh token (the computer's password vault locked, absent or silent): the sign-in the server
// accepted still opens the session, and the session still refreshes until the page closes.
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from "vitest";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "@/shared/api/stub-fixture.testing";

type SessionFlow = typeof import("./session-flow");
type DeviceHooksModule = typeof import("./device-hooks");

let f: ApiFixture;
let flow: SessionFlow;
let hooks: DeviceHooksModule;

beforeAll(async () => {
  f = await startApiFixture();
  flow = await import("./session-flow");
  hooks = await import("./device-hooks");
});
afterAll(() => f.close());
beforeEach(async () => {
  resetBetweenTests(f);
  await f.api.forgetRefreshToken();
});
afterEach(() => vi.restoreAllMocks());

// In a browser the secure storage is local storage under "erp_"; a refusal to write there stands
// for the shell's vault refusing or running out of time.
function vaultRefusesWrites(): void {
  const setItem = Storage.prototype.setItem;
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key, value) {
    if (key === "erp_refresh_token") throw "The credential store did not answer within 30 seconds";
    setItem.call(this, key, value);
  });
}

const signIn = () => flow.signIn({ email: "admin@loja.test", password: "senha123" }, hooks.noOfflineSignIn);

test.each<[string, boolean]>([
  ["a vault that keeps the token", true],
  ["a vault that cannot keep it", false],
])("with %s the sign-in opens the session and says whether it was kept", async (_name, keeps) => {
  if (!keeps) vaultRefusesWrites();
  const session = await signIn();
  expect(session).toMatchObject({ user: { email: "admin@loja.test" }, offlineSession: false });
  expect(await session.sessionKept).toBe(keeps);
  expect(localStorage.getItem("erp_token")).not.toBeNull();
  expect(localStorage.getItem("erp_refresh_token") !== null).toBe(keeps);

  // An expired access token is refreshed with the token the sign-in received, kept or not.
  f.stub.control.expireAllAccessTokens();
  await expect(f.api.apiJson("/test/echo")).resolves.toEqual({ storeId: "store-1", user: "admin@loja.test" });
  expect(f.requestsTo("/auth/refresh").map((request) => request.status)).toEqual([200]);
});

test("a vault that never answers holds nothing up: the session opens at once, refreshes with its token, and the keeping fails later", async () => {
  const { platform } = await import("@/shared/platform");
  const keeps: ((error: unknown) => void)[] = [];
  vi.spyOn(platform, "secureSet").mockImplementation(() => new Promise<void>((_, reject) => keeps.push(reject)));
  // A keyring that prompts answers no read either.
  vi.spyOn(platform, "secureGet").mockImplementation(() => new Promise<string | null>(() => {}));
  const session = await signIn();
  expect(session.user?.email).toBe("admin@loja.test");
  let kept: boolean | undefined;
  void session.sessionKept.then((value) => (kept = value));
  f.stub.control.expireAllAccessTokens();
  await expect(f.api.apiJson("/test/echo")).resolves.toEqual({ storeId: "store-1", user: "admin@loja.test" });
  expect(kept).toBeUndefined();
  keeps[0]!("The credential store did not answer within 30 seconds");
  expect(await session.sessionKept).toBe(false);
});

test("a token held for the page is given back to the server on sign-out and then forgotten", async () => {
  vaultRefusesWrites();
  await signIn();
  const held = await f.api.readRefreshToken();
  expect(held).not.toBeNull();
  flow.signOut();
  await vi.waitFor(() => expect(f.requestsTo("/auth/logout").map((request) => request.body)).toEqual([{ refreshToken: held }]));
  expect(await f.api.readRefreshToken()).toBeNull();
});
