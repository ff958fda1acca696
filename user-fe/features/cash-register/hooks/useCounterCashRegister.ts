"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import type { CashCountLine, CashMovementKind, CurrentCashRegister } from "@/shared/records";
import type { RegisterSource, RegisterWriteResult } from "@/shared/offline";
import { cashRegisterApi } from "../api";
import { cashSessionLabel } from "../rules";
import { CASH_TEXTS } from "../texts";

type CashDialog = { kind: "none" } | { kind: "open"; forced: boolean } | { kind: "movement"; movement: CashMovementKind } | { kind: "close" };

export interface CounterCashRegisterOptions {
  register: RegisterSource;
  canOperate: boolean;
  canView: boolean;
  // Nothing waits in this computer's queue: the server's check is then up to date.
  outboxEmpty: boolean;
  notify: (message: string) => void;
}

export interface CounterCashRegister {
  current: CurrentCashRegister | null;
  dialog: CashDialog;
  closeLines: CashCountLine[] | null;
  reload: () => Promise<void>;
  // After a sale refused with 422: read the register again and let the forced dialog show again.
  afterRefusedSale: () => void;
  showOpen: () => void;
  showMovement: (kind: CashMovementKind) => void;
  showClose: () => void;
  dismiss: () => void;
  opened: (result: RegisterWriteResult) => void;
  moved: (result: RegisterWriteResult, kind: CashMovementKind) => void;
  closed: (result: RegisterWriteResult) => void;
}

export function useCounterCashRegister({ register, canOperate, canView, outboxEmpty, notify }: CounterCashRegisterOptions): CounterCashRegister {
  const [current, setCurrent] = useState<CurrentCashRegister | null>(null);
  const [dialog, setDialog] = useState<CashDialog>({ kind: "none" });
  const [closeLines, setCloseLines] = useState<CashCountLine[] | null>(null);
  // Dismissing the forced dialog keeps it away until the next refused sale.
  const [forcedDismissed, setForcedDismissed] = useState(false);
  // False while a reload is under way: the register just opened must not be offered again on the
  // strength of the answer from before.
  const [fresh, setFresh] = useState(false);
  const sequence = useRef(0);

  const reload = useCallback(async () => {
    const mine = ++sequence.current;
    setFresh(false);
    try {
      const answer = await register.current();
      if (mine === sequence.current) setCurrent(answer);
    } catch {
      if (mine === sequence.current) setCurrent(null);
    } finally {
      if (mine === sequence.current) setFresh(true);
    }
  }, [register]);

  useEffect(() => {
    void reload();
  }, [reload]);

  const mustOpen = fresh && current !== null && current.requireOpenCashRegister && current.session === null && canOperate;
  useEffect(() => {
    if (mustOpen && !forcedDismissed && dialog.kind === "none") setDialog({ kind: "open", forced: true });
  }, [mustOpen, forcedDismissed, dialog.kind]);

  const dismiss = useCallback(() => {
    setDialog((open) => {
      if (open.kind === "open" && open.forced) setForcedDismissed(true);
      return { kind: "none" };
    });
  }, []);

  const showClose = useCallback(() => {
    setCloseLines(null);
    setDialog({ kind: "close" });
    const sessionId = current?.session?.id;
    if (!sessionId || !canView || !(outboxEmpty || !register.local)) return;
    cashRegisterApi.getCashSession(sessionId).then(
      (report) => setCloseLines(report.lines),
      () => setCloseLines(null),
    );
  }, [current, canView, outboxEmpty, register.local]);

  return {
    current,
    dialog,
    closeLines,
    reload,
    afterRefusedSale: () => {
      setForcedDismissed(false);
      void reload();
    },
    showOpen: () => setDialog({ kind: "open", forced: false }),
    showMovement: (movement) => setDialog({ kind: "movement", movement }),
    showClose,
    dismiss,
    opened: (result) => {
      setDialog({ kind: "none" });
      notify(CASH_TEXTS.openedNotice(cashSessionLabel(result.number)));
      void reload();
    },
    moved: (_result, kind) => {
      setDialog({ kind: "none" });
      notify(kind === "sangria" ? CASH_TEXTS.sangriaNotice : CASH_TEXTS.suprimentoNotice);
    },
    closed: (result) => {
      setDialog({ kind: "none" });
      notify(CASH_TEXTS.closedNotice(cashSessionLabel(result.number)));
      void reload();
    },
  };
}
