// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { routes } from "@/shared/routes";
import type { Sale, SaleStatus } from "@/shared/records/sale";
import { saleColumns } from "./sale-columns";

afterEach(cleanup);

const sale = (status: SaleStatus): Sale => ({ id: "a/b", status, nfceNumber: 1234 }) as Sale;

function cell(column: keyof typeof saleColumns, row: Sale): HTMLElement {
  return render(<div>{saleColumns[column].render(row)}</div>).container;
}

describe("sale columns", () => {
  it.each<[SaleStatus, string, string]>([
    ["autorizada", "authorized", "Autorizada"],
    ["rejeitada", "rejected", "Rejeitada"],
    ["contingencia", "pending", "Contingência"],
    ["cancelada", "cancelled", "Cancelada"],
  ])("the status %s is the kit's badge in the %s tone, in both status columns", (status, tone, label) => {
    for (const column of ["status", "nfce"] as const) {
      const badge = cell(column, sale(status)).querySelector("[data-tone]");
      expect(badge?.getAttribute("data-tone")).toBe(tone);
      expect(badge?.className).toContain(`bg-status-${tone}-bg`);
      expect(badge?.textContent).toBe(label);
      cleanup();
    }
  });

  // The id holds a "/" so that a link built by hand (encoding it, or adding its own slash) shows.
  it.each(["numberLink", "detailIcon", "detailText"] as const)("%s links to the sale page of the route table", (column) => {
    const href = cell(column, sale("autorizada")).querySelector("a")?.getAttribute("href");
    expect(href).toBe(routes.sales.detail("a/b"));
  });

  it.each(["numberLink", "numberPlain"] as const)("%s shows the sale by the short number its receipt prints", (column) => {
    const id = "019b2c4e-8a10-7d3e-9f21-5c0af948d06c";
    const shown = cell(column, { ...sale("autorizada"), id });
    expect(shown.textContent).toBe("#F948D06C");
    expect(shown.querySelector("[title]")?.getAttribute("title")).toBe(id);
  });
});
