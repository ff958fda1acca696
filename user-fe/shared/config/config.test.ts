// @vitest-environment jsdom
import { afterEach, describe, expect, test } from "vitest";
import { DEMO_API_BASE_URL, normalizeSlug, readBuildConfig, resolveStoreSlug } from "./build-config";
import { PUBLIC_SITE_NOT_CONFIGURED, publicUrlFrom } from "./public-url";
import { LOCAL_KEYS, SECURE_KEYS, SESSION_KEYS } from "./storage-keys";

describe("build configuration", () => {
  test("defaults: the demo stand-in, no pinned store, no public site, developer tools off", () => {
    expect(readBuildConfig({})).toEqual({
      apiBaseUrl: DEMO_API_BASE_URL,
      pinnedStoreSlug: null,
      multiStore: true,
      storeSiteUrl: null,
      devToolsEnabled: false,
    });
    expect(DEMO_API_BASE_URL).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/api\/v1$/);
  });

  test("settings are trimmed and normalised", () => {
    expect(
      readBuildConfig({
        apiBaseUrl: " https://api.balcora.example/api/v1/ ",
        pinnedStoreSlug: "  Loja-Demo ",
        storeSiteUrl: "https://loja.example.com//",
        devTools: "1",
      }),
    ).toEqual({
      apiBaseUrl: "https://api.balcora.example/api/v1",
      pinnedStoreSlug: "loja-demo",
      multiStore: false,
      storeSiteUrl: "https://loja.example.com",
      devToolsEnabled: true,
    });
    expect(readBuildConfig({ storeSiteUrl: "   ", devTools: "0" })).toMatchObject({ storeSiteUrl: null, devToolsEnabled: false });
  });

  test.each<[string | null | undefined, string | null]>([
    [" Loja-Demo ", "loja-demo"],
    ["", null],
    ["   ", null],
    [null, null],
    [undefined, null],
  ])("normalizeSlug(%j) = %j", (slug, normalized) => {
    expect(normalizeSlug(slug)).toBe(normalized);
  });

  test("a pinned store wins over the one typed", () => {
    expect(resolveStoreSlug("loja-fixa", "Outra")).toBe("loja-fixa");
    expect(resolveStoreSlug(null, " Outra ")).toBe("outra");
    expect(resolveStoreSlug(null, "")).toBeNull();
  });
});

describe("publicUrl", () => {
  afterEach(() => {
    delete (window as { __BALCORA_SHELL__?: boolean }).__BALCORA_SHELL__;
  });

  test("the public site base, when the build names one, everywhere", () => {
    (window as { __BALCORA_SHELL__?: boolean }).__BALCORA_SHELL__ = true;
    expect(publicUrlFrom("https://loja.example.com", "/orcamento/?t=abc")).toEqual({
      url: "https://loja.example.com/orcamento/?t=abc",
      problem: null,
    });
  });

  test("without one, the page's own origin in a browser", () => {
    expect(publicUrlFrom(null, "/boleto/?t=x%2By")).toEqual({ url: location.origin + "/boleto/?t=x%2By", problem: null });
  });

  test("without one, inside the shell: no link to the app's internal origin, but the reason", () => {
    (window as { __BALCORA_SHELL__?: boolean }).__BALCORA_SHELL__ = true;
    expect(publicUrlFrom(null, "/boleto/?t=x")).toEqual({ url: null, problem: PUBLIC_SITE_NOT_CONFIGURED });
  });
});

test("storage keys", () => {
  expect(LOCAL_KEYS).toEqual({
    token: "erp_token",
    user: "erp_user",
    offlineSession: "erp_offline_session",
    branding: "erp_branding",
    sidebarCollapsed: "erp_sidebar_collapsed",
    posScannerMode: "erp_pos_scanner_mode",
  });
  expect(SESSION_KEYS).toEqual({ sessionExpired: "erp_session_expired", returnTo: "erp_return_to" });
  expect(SECURE_KEYS).toEqual({ refreshToken: "refresh_token", deviceCredential: "device_credential" });
});
