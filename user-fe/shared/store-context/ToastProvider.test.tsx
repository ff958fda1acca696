// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { Dialog, DialogFooter } from "@/ui";
import { ToastProvider, useToast } from "./ToastProvider";

function Page() {
  const toast = useToast();
  const [open, setOpen] = useState(false);
  return (
    <>
      <button onClick={() => toast("Lançado em 2 parcelas")}>avisar</button>
      <button onClick={() => setOpen(true)}>abrir</button>
      <Dialog open={open} onClose={() => setOpen(false)} ariaLabel="Boletos">
        <DialogFooter>
          <button onClick={() => setOpen(false)}>fechar</button>
        </DialogFooter>
      </Dialog>
    </>
  );
}

const placement = () => screen.getByRole("status").getAttribute("data-placement");

afterEach(cleanup);

describe("notices", () => {
  it("keep clear of an open dialog's actions, and go back to the corner once it closes", () => {
    render(<ToastProvider><Page /></ToastProvider>);
    act(() => screen.getByText("avisar").click());
    expect(placement()).toBe("bottom-right");
    act(() => screen.getByText("abrir").click());
    expect([placement(), screen.getByRole("status").textContent]).toEqual(["top", "Lançado em 2 parcelas"]);
    act(() => screen.getByText("fechar").click());
    expect(placement()).toBe("bottom-right");
  });
});
