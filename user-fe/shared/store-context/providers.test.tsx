// @vitest-environment jsdom
// The store-context providers against the stand-in: the answers it gives for the demo store
// (every feature) and the lean one (some off, "reports" left out).
import { cleanup, render, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, expect, test } from "vitest";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "@/shared/api/stub-fixture.testing";

type Session = typeof import("@/shared/session");
type StoreContext = typeof import("./index");

let fx: ApiFixture;
let session: Session;
let ctx: StoreContext;

interface Seen {
  signedIn: boolean;
  featuresLoading: boolean;
  permissionsLoading: boolean;
  pos: boolean;
  reports: boolean;
  applyDiscount: boolean;
  cancelSale: boolean;
  tradeName: string;
}
let seen: Seen[] = [];
const last = () => seen.at(-1)!;

function Probe() {
  const features = ctx.useFeatures();
  const permissions = ctx.usePermissions();
  const branding = ctx.useBranding();
  seen.push({
    signedIn: session.useAuth().user !== null,
    featuresLoading: features.loading,
    permissionsLoading: permissions.loading,
    pos: features.hasFeature("pos"),
    reports: features.hasFeature("reports"),
    applyDiscount: permissions.hasPermission("apply_discount"),
    cancelSale: permissions.hasPermission("cancel_sale"),
    tradeName: branding.tradeName,
  });
  return null;
}

function mount() {
  render(
    <session.AuthProvider>
      <ctx.BrandingProvider>
        <ctx.PermissionsProvider>
          <ctx.FeaturesProvider>
            <Probe />
          </ctx.FeaturesProvider>
        </ctx.PermissionsProvider>
      </ctx.BrandingProvider>
    </session.AuthProvider>,
  );
}

// Three providers load from a live stand-in, and a busy machine (the whole suite beside a shell
// build) easily takes more than the one second Testing Library waits by default. The wait is for a
// condition; the limit only bounds how long a real fault takes to show.
const settled = { timeout: 20_000 };

const primary = () => document.documentElement.style.getPropertyValue("--primary");

beforeAll(async () => {
  fx = await startApiFixture();
  session = await import("@/shared/session");
  ctx = await import("./index");
  // Loading the modules fresh (after the stand-in has its port) takes a while on a busy machine.
}, 60_000);
afterAll(() => fx.close());
beforeEach(() => {
  resetBetweenTests(fx);
  seen = [];
  document.documentElement.style.removeProperty("--primary");
});
afterEach(cleanup);

test("a cashier of the demo store: no permission while loading, then the store's switches; colour and name cached", async () => {
  await fx.signIn("caixa@loja.test");
  mount();
  expect(seen[0]).toMatchObject({ featuresLoading: true, permissionsLoading: true, pos: true, applyDiscount: false });
  await waitFor(() => expect(last()).toMatchObject({ permissionsLoading: false, featuresLoading: false, tradeName: "Loja Demo Utilidades" }), settled);
  expect(last()).toMatchObject({ pos: true, reports: true, applyDiscount: true, cancelSale: false });
  expect(primary()).toBe("#1d4ed8");
  expect(JSON.parse(localStorage.getItem("erp_branding")!).storeName).toBe("Loja Demo");
});

test("a manager of the lean store: the features it turns off are off, the one it leaves out is on", async () => {
  await fx.signIn("gerente@enxuta.test");
  mount();
  await waitFor(() => expect(last()).toMatchObject({ featuresLoading: false, tradeName: "Mercadinho Enxuto" }), settled);
  // From the moment the user is known, whatever the list says or before it has come.
  const signedIn = seen.filter((entry) => entry.signedIn);
  expect(signedIn.some((entry) => entry.permissionsLoading)).toBe(true);
  expect(signedIn.every((entry) => entry.applyDiscount && entry.cancelSale)).toBe(true);
  expect(last()).toMatchObject({ pos: false, reports: true });
  expect(primary()).toBe("#0F766E");
});

test("lists that cannot be read: every feature counts as on, a cashier holds nothing", async () => {
  await fx.signIn("caixa@enxuta.test");
  fx.stub.control.failNext("/settings/", 500, undefined, { times: 2 });
  mount();
  await waitFor(() => expect(last()).toMatchObject({ featuresLoading: false, permissionsLoading: false }), settled);
  expect(last()).toMatchObject({ pos: true, applyDiscount: false });
});

test("signed out: empty lists, nothing loading, the cached branding of the last store shown", async () => {
  localStorage.setItem("erp_branding", JSON.stringify({ storeName: "Loja Antiga", tradeName: "Loja Antiga ME", displayName: "Loja Antiga", primaryColor: "#123456" }));
  mount();
  await waitFor(() => expect(last()).toMatchObject({ featuresLoading: false, permissionsLoading: false, tradeName: "Loja Antiga ME" }), settled);
  expect(last()).toMatchObject({ pos: true, applyDiscount: false });
  expect(primary()).toBe("#123456");
});

test.each([
  ["the demo blue", "#1d4ed8", "#ffffff", "#1d4ed8", "#1d4ed8"],
  ["a light yellow", "#facc15", "#000000", "#8a700c", "#7d660b"],
  ["a colour name, read by the browser", "navy", "#ffffff", "#000080", "#000080"],
  ["no colour at all", "não é cor", "", "", ""],
])("a store colour of %s sets readable text colours beside it", (_name, colour, onPrimary, onSoft, onSurface) => {
  const style = document.documentElement.style;
  style.setProperty("--primary-fg", "#123456");
  ctx.applyPrimaryColor(colour);
  expect(primary()).toBe(colour);
  expect(style.getPropertyValue("--primary-fg")).toBe(onPrimary);
  expect(style.getPropertyValue("--primary-soft-fg")).toBe(onSoft);
  expect(style.getPropertyValue("--primary-text")).toBe(onSurface);
});
