// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { InvoiceCandidate } from "../records";
import { INVOICE_CANDIDATES_TEXTS as T } from "../texts";
import { InvoiceCandidatesPicker } from "./InvoiceCandidatesPicker";

afterEach(cleanup);

const candidates: InvoiceCandidate[] = [
  { blingInvoiceId: "nf-m", number: "1500", series: "1", issuer: "KOVAL Matriz", issueDate: "2026-03-02", customerName: "Padaria Pão Quente Ltda", total: 420 },
  { blingInvoiceId: "nf-f", number: "1500", series: null, issuer: "KOVAL Filial", issueDate: null, customerName: "João da Silva", total: null },
];

describe("InvoiceCandidatesPicker", () => {
  it("lists each NF with what it has and hands back the chosen one's id", () => {
    const onPick = vi.fn();
    render(<InvoiceCandidatesPicker candidates={candidates} busy={false} onPick={onPick} />);
    expect(screen.getByText("Há 2 NFs com esse número no Bling, uma em cada unidade. Escolha qual:")).toBeTruthy();
    const items = within(screen.getByRole("list", { name: T.list })).getAllByRole("listitem");
    expect(items.map((item) => item.textContent!.replace(/\u00a0/g, " "))).toEqual([
      "NF 1500 série 1 · KOVAL Matriz02/03/2026 · Padaria Pão Quente Ltda · R$ 420,00" + T.use,
      "NF 1500 · KOVAL FilialJoão da Silva" + T.use,
    ]);
    fireEvent.click(within(items[1]!).getByRole("button", { name: T.use }));
    expect(onPick).toHaveBeenCalledWith("nf-f");
  });

  it("offers no choice while the chosen NF loads", () => {
    render(<InvoiceCandidatesPicker candidates={candidates} busy onPick={vi.fn()} />);
    expect(screen.getAllByRole("button", { name: T.use }).every((button) => (button as HTMLButtonElement).disabled)).toBe(true);
  });
});
