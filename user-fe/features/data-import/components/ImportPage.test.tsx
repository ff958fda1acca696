// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { IMPORT_KIND_TEXTS, IMPORT_TEXTS as T } from "../texts";

let query = "";
let features: Record<string, boolean> = {};
const replace = vi.hoisted(() => vi.fn());
vi.mock("next/navigation", () => ({ useRouter: () => ({ replace }), useSearchParams: () => new URLSearchParams(query) }));
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  useFeatures: () => ({ features: [], loading: false, hasFeature: (key: string) => features[key] ?? true }),
  useToast: () => vi.fn(),
}));

const { ImportPage } = await import("./ImportPage");

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

const tabs = () => screen.getAllByRole("tab").map((tab) => [tab.textContent, tab.getAttribute("aria-selected")]);

describe("ImportPage", () => {
  it.each([
    ["tipo=titles", {}, [["Produtos", "false"], ["Clientes", "false"], ["Contas em aberto", "true"]], "titles"],
    ["tipo=titles", { finance: false }, [["Produtos", "true"], ["Clientes", "false"]], "products"],
    ["tipo=customers", { customer_management: false, finance: false }, [["Produtos", "true"]], "products"],
    ["tipo=outro", {}, [["Produtos", "true"], ["Clientes", "false"], ["Contas em aberto", "false"]], "products"],
  ] as const)("%s with %j offers %j", (search, flags, offered, kind) => {
    query = search;
    features = { ...flags };
    render(<ImportPage />);
    expect(screen.getByRole("heading", { name: T.title })).toBeTruthy();
    expect(screen.getByText(T.subtitle)).toBeTruthy();
    expect(tabs()).toEqual(offered);
    expect(screen.getByText(T.uploadPrompt(IMPORT_KIND_TEXTS[kind].noun))).toBeTruthy();
  });

  it("a tab replaces the address with its kind", async () => {
    query = "";
    features = {};
    render(<ImportPage />);
    await userEvent.click(screen.getByRole("tab", { name: "Clientes" }));
    expect(replace).toHaveBeenCalledWith("/importar?tipo=customers");
  });
});
