"use client";

import Link from "next/link";
import { formatDateTime } from "@/shared/format";
import type { CashMovementKind, CurrentCashRegister } from "@/shared/records";
import { Button, buttonVariants } from "@/ui";
import { cashSessionHref } from "../links";
import { cashSessionLabel } from "../rules";
import { CASH_TEXTS } from "../texts";

export interface CashRegisterBarProps {
  current: CurrentCashRegister;
  canOperate: boolean;
  canView: boolean;
  onOpen: () => void;
  onMovement: (kind: CashMovementKind) => void;
  onClose: () => void;
}

// Shown only when the store requires an open session or one is open.
export function shouldShowCashRegisterBar(current: CurrentCashRegister | null): current is CurrentCashRegister {
  return current !== null && (current.requireOpenCashRegister || current.session !== null);
}

export function CashRegisterBar({ current, canOperate, canView, onOpen, onMovement, onClose }: CashRegisterBarProps) {
  const session = current.session;
  return (
    <section
      aria-label={CASH_TEXTS.barName}
      className="flex flex-wrap items-center justify-between gap-3 rounded-[var(--radius)] border border-border bg-surface px-4 py-2 text-sm"
    >
      <p>
        {session ? (
          <>
            <strong>{cashSessionLabel(session.number) + CASH_TEXTS.opened}</strong>
            {session.shift && " · " + session.shift}
            {" · " + (session.openedByName || CASH_TEXTS.operatorFallback)}
            {CASH_TEXTS.since + formatDateTime(session.openedAt)}
          </>
        ) : (
          CASH_TEXTS.closed + (current.requireOpenCashRegister ? CASH_TEXTS.closedRequired : CASH_TEXTS.closedOptional)
        )}
      </p>
      <div className="flex flex-wrap gap-2">
        {session && canOperate && (
          <>
            <Button size="sm" variant="secondary" onClick={() => onMovement("sangria")}>
              {CASH_TEXTS.sangria}
            </Button>
            <Button size="sm" variant="secondary" onClick={() => onMovement("suprimento")}>
              {CASH_TEXTS.suprimento}
            </Button>
            <Button size="sm" variant="secondary" onClick={onClose}>
              {CASH_TEXTS.closeButton}
            </Button>
          </>
        )}
        {!session && canOperate && (
          <Button size="sm" onClick={onOpen}>
            {CASH_TEXTS.openButton}
          </Button>
        )}
        {session && canView && (
          <Link className={buttonVariants({ variant: "ghost", size: "sm" })} href={cashSessionHref(session.id)}>
            {CASH_TEXTS.viewButton}
          </Link>
        )}
      </div>
    </section>
  );
}
