import { Button } from "@/ui";
import { looseLinesText, type OrderActions, type StatusButton } from "../rules";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

export interface ServiceOrderActionsProps {
  actions: OrderActions;
  busy: boolean;
  onBill: () => void;
  onStatus: (button: StatusButton) => void;
}

// The actions of the summary: billing, the next statuses and, smaller, the cancellation.
export function ServiceOrderActions({ actions, busy, onBill, onStatus }: ServiceOrderActionsProps) {
  if (!actions.billable && actions.statusButtons.length === 0 && !actions.cancelButton) return null;
  return (
    <div className="space-y-2 border-t border-border pt-3">
      {actions.billable && (
        <>
          <Button className="w-full" disabled={busy || actions.looseLines.length > 0} onClick={onBill}>
            {T.bill}
          </Button>
          {actions.looseLines.length > 0 && <p className="text-xs text-status-pending">{looseLinesText(actions.looseLines)}</p>}
        </>
      )}
      {actions.statusButtons.map((button) => (
        <Button key={button.status} className="w-full" variant={button.look === "primary" ? "default" : "secondary"} disabled={busy} onClick={() => onStatus(button)}>
          {button.label}
        </Button>
      ))}
      {actions.cancelButton && (
        <Button variant="link" size="sm" className="w-full text-status-rejected" disabled={busy} onClick={() => onStatus(actions.cancelButton!)}>
          {actions.cancelButton.label}
        </Button>
      )}
    </div>
  );
}
