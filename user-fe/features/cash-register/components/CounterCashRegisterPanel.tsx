"use client";

import { Suspense } from "react";
import type { RegisterSource } from "@/shared/offline";
import { lazyNamed } from "@/ui";
import type { CounterCashRegister } from "../hooks/useCounterCashRegister";
import { CASH_TEXTS } from "../texts";
import { CashRegisterBar, shouldShowCashRegisterBar } from "./CashRegisterBar";

// The dialogs load as their own chunks: the counter's first load needs the strip only.
const OpenCashRegisterDialog = lazyNamed(() => import("./OpenCashRegisterDialog"), "OpenCashRegisterDialog");
const CashMovementDialog = lazyNamed(() => import("./CashMovementDialog"), "CashMovementDialog");
const CloseCashRegisterDialog = lazyNamed(() => import("./CloseCashRegisterDialog"), "CloseCashRegisterDialog");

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
      <Suspense fallback={null}>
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
      </Suspense>
    </>
  );
}
