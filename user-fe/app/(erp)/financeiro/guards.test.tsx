// @vitest-environment jsdom
import { act, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { afterEach, describe, expect, test, vi } from "vitest";
import { ROUTE_TEXTS as T } from "@/shared/routes";
import FinanceLayout from "./layout";
import NfeLayout from "./nfe/layout";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const given = vi.hoisted(() => ({ role: "cashier" as "cashier" | "manager", featuresOff: [] as string[] }));

vi.mock("@/shared/session", () => ({
  useAuth: () => ({ user: { id: "u", name: "U", email: "u@x", role: given.role, storeId: "s" }, loading: false }),
}));
vi.mock("@/shared/store-context", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/shared/store-context")>()),
  useFeatures: () => ({ features: [], loading: false, hasFeature: (key: string) => !given.featuresOff.includes(key) }),
}));

let container: HTMLElement;
afterEach(() => container?.remove());

function shown(tree: ReactNode): string {
  container = document.body.appendChild(document.createElement("div"));
  const root = createRoot(container);
  act(() => root.render(tree));
  const text = container.textContent ?? "";
  act(() => root.unmount());
  return text;
}

const PAGE = "conteúdo da página";

// The feature is tested outside the role: a store without it says so to everyone.
describe("guard order", () => {
  test.each([
    ["/financeiro", "cashier", [], T.financeRestricted],
    ["/financeiro", "cashier", ["finance"], T.featureOff],
    ["/financeiro", "manager", [], PAGE],
    ["/financeiro", "manager", ["finance"], T.featureOff],
    ["/financeiro/nfe", "manager", ["nfe_55"], T.featureOff],
    ["/financeiro/nfe", "manager", [], PAGE],
    ["/financeiro/nfe", "cashier", [], T.financeRestricted],
    ["/financeiro/nfe", "cashier", ["nfe_55"], T.financeRestricted],
    ["/financeiro/nfe", "cashier", ["finance"], T.featureOff],
  ] as const)("%s for a %s with %j off shows %s", (path, role, featuresOff, expected) => {
    given.role = role;
    given.featuresOff = [...featuresOff];
    const page = <p>{PAGE}</p>;
    const tree = path === "/financeiro" ? <FinanceLayout>{page}</FinanceLayout> : <FinanceLayout><NfeLayout>{page}</NfeLayout></FinanceLayout>;
    expect(shown(tree)).toContain(expected);
  });

  test("the nfe guard alone: a cashier with the feature meets the default restriction", () => {
    given.role = "cashier";
    given.featuresOff = [];
    expect(shown(<NfeLayout><p>{PAGE}</p></NfeLayout>)).toContain(T.restricted);
  });
});
