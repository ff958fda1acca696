"use client";

import type { RegisterSource } from "@/shared/offline";
import type { CounterCashRegister } from "../hooks/useCounterCashRegister";
import { CASH_TEXTS } from "../texts";
import { CashMovementDialog } from "./CashMovementDialog";
import { CashRegisterBar, shouldShowCashRegisterBar } from "./CashRegisterBar";
import { CloseCashRegisterDialog } from "./CloseCashRegisterDialog";
import { OpenCashRegisterDialog } from "./OpenCashRegisterDialog";

export interface CounterCashRegisterPanelProps {
  cash: CounterCashRegister;
  register: RegisterSource;
  canOperate: boolean;
  canView: boolean;
}

// The strip above the counter and the three dialogs it opens.
export function CounterCashRegisterPanel({ cash, register, canOperate, canView }: CounterCashRegisterPanelProps) {
  const { current, dialog } = cash;
  const session = current?.session ?? null;
  return (
    <>
      {shouldShowCashRegisterBar(current) && (
        <CashRegisterBar
          current={current}
          canOperate={canOperate}
          canView={canView}
          onOpen={cash.showOpen}
          onMovement={cash.showMovement}
          onClose={cash.showClose}
        />
      )}
      <OpenCashRegisterDialog
        open={dialog.kind === "open"}
        onClose={cash.dismiss}
        register={register}
        suggestedOpeningChange={current?.suggestedOpeningChange ?? null}
        reason={dialog.kind === "open" && dialog.forced ? CASH_TEXTS.forcedReason : undefined}
        onOpened={cash.opened}
      />
      {session && (
        <>
          <CashMovementDialog
            open={dialog.kind === "movement"}
            kind={dialog.kind === "movement" ? dialog.movement : "sangria"}
            sessionId={session.id}
            register={register}
            onClose={cash.dismiss}
            onDone={cash.moved}
          />
          <CloseCashRegisterDialog
            open={dialog.kind === "close"}
            session={session}
            lines={cash.closeLines}
            register={register}
            onClose={cash.dismiss}
            onClosed={cash.closed}
          />
        </>
      )}
    </>
  );
}
