// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useEffect, useRef, useState } from "react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { ConfirmDialog } from "./confirm-dialog";
import { Dialog, DialogBody, DialogFooter, DialogHeader } from "./dialog";

afterEach(cleanup);

function Page({ onClose }: { onClose?: () => void }) {
  const [open, setOpen] = useState(false);
  const close = () => {
    onClose?.();
    setOpen(false);
  };
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Abrir
      </button>
      <Dialog open={open} onClose={close}>
        <DialogHeader title="Novo cliente" onClose={close} />
        <DialogBody>
          <input aria-label="Nome" />
          <button type="button" disabled>
            Desligado
          </button>
          <a>sem endereço</a>
        </DialogBody>
        <DialogFooter>
          <button type="button">Salvar</button>
        </DialogFooter>
      </Dialog>
    </>
  );
}

describe("Dialog", () => {
  test("focus goes in, Tab and Shift+Tab cycle inside, Escape closes and focus returns", async () => {
    const user = userEvent.setup();
    render(<Page />);
    const opener = screen.getByRole("button", { name: "Abrir" });
    await user.click(opener);

    const dialog = screen.getByRole("dialog", { name: "Novo cliente" });
    const close = screen.getByRole("button", { name: "Fechar" });
    const save = screen.getByRole("button", { name: "Salvar" });
    expect(document.activeElement).toBe(close);
    expect(document.body.style.overflow).toBe("hidden");

    await user.tab();
    expect(document.activeElement).toBe(screen.getByLabelText("Nome"));
    await user.tab();
    expect(document.activeElement).toBe(save);
    await user.tab();
    expect(document.activeElement).toBe(close);
    await user.tab({ shift: true });
    expect(document.activeElement).toBe(save);
    expect(dialog.contains(document.activeElement)).toBe(true);

    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
    expect(document.body.style.overflow).toBe("");
  });

  // A field that takes the focus as it mounts used to be remembered as the opener, and the focus
  // ended on the page body once the dialog (and the field) went away.
  function FocusOnMount() {
    const field = useRef<HTMLInputElement>(null);
    useEffect(() => field.current?.focus(), []);
    return <input ref={field} aria-label="Busca" />;
  }

  const AUTO_FOCUS = () => <input aria-label="Busca" autoFocus />;
  test.each([
    ["autoFocus", "its open flag turns on", AUTO_FOCUS, false],
    ["autoFocus", "it mounts open", AUTO_FOCUS, true],
    ["an effect", "it mounts open", FocusOnMount, true],
  ])("content that takes the focus by %s when %s keeps it, and the opener gets it back", async (_how, _when, Field, mountsOpen) => {
    const user = userEvent.setup();
    function Opener() {
      const [open, setOpen] = useState(false);
      const dialog = (
        <Dialog open={open} onClose={() => setOpen(false)}>
          <DialogHeader title="Buscar" onClose={() => setOpen(false)} />
          <DialogBody>
            <Field />
          </DialogBody>
        </Dialog>
      );
      return (
        <>
          <button type="button" onClick={() => setOpen(true)}>
            Abrir
          </button>
          {mountsOpen ? open && dialog : dialog}
        </>
      );
    }
    render(<Opener />);
    const opener = screen.getByRole("button", { name: "Abrir" });
    await user.click(opener);
    expect(document.activeElement).toBe(screen.getByLabelText("Busca"));

    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  test("a click on the backdrop closes it", async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(<Page onClose={onClose} />);
    await user.click(screen.getByRole("button", { name: "Abrir" }));
    const backdrop = screen.getByRole("dialog").previousElementSibling as HTMLElement;
    await user.click(backdrop);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("ConfirmDialog", () => {
  test("is an alert dialog named by its title whose Cancel gets the focus on the next frame", async () => {
    vi.useFakeTimers({ toFake: ["requestAnimationFrame", "cancelAnimationFrame"] });
    try {
      const onConfirm = vi.fn();
      render(
        <ConfirmDialog
          open
          title="Excluir produto?"
          message="Essa ação não pode ser desfeita."
          confirmLabel="Excluir"
          variant="destructive"
          onConfirm={onConfirm}
          onClose={() => {}}
        />,
      );
      screen.getByRole("alertdialog", { name: "Excluir produto?" });
      const cancel = screen.getByRole("button", { name: "Cancelar" });
      act(() => vi.advanceTimersToNextFrame());
      expect(document.activeElement).toBe(cancel);
    } finally {
      vi.useRealTimers();
    }
  });

  test("while loading both buttons are disabled and the confirm reads Aguarde...", () => {
    render(
      <ConfirmDialog open title="Cancelar venda?" message="" confirmLabel="Confirmar" loading onConfirm={() => {}} onClose={() => {}} />,
    );
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Cancelar" }).disabled).toBe(true);
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Aguarde..." }).disabled).toBe(true);
  });

  test("a confirmation waiting for its content keeps cancel available", () => {
    render(
      <ConfirmDialog open title="Converter?" message="" confirmLabel="Converter" confirmDisabled onConfirm={() => {}} onClose={() => {}} />,
    );
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Cancelar" }).disabled).toBe(false);
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Converter" }).disabled).toBe(true);
  });
});
