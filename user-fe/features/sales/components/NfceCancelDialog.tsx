import { ConfirmDialog, Label, Textarea } from "@/ui";
import { CANCEL_REASON_MAX } from "../detail-rules";
import type { NfceActions } from "../hooks/useNfceActions";
import { SALE_PAGE_TEXTS as T } from "../page-texts";

export function NfceCancelDialog({ cancel }: { cancel: NfceActions["cancel"] }) {
  return (
    <ConfirmDialog
      open={cancel.open}
      variant="destructive"
      title={T.cancelNfceTitle}
      message={
        <div className="space-y-3">
          <p>{T.cancelNfceText}</p>
          <div className="space-y-1">
            <Label htmlFor="nfce-cancel-reason">{T.reasonLabel}</Label>
            <Textarea
              id="nfce-cancel-reason"
              maxLength={CANCEL_REASON_MAX}
              placeholder={T.reasonPlaceholder}
              value={cancel.text}
              onChange={(event) => cancel.setText(event.target.value)}
            />
            <p className="text-right text-xs text-muted">{T.reasonCount(cancel.text.trim().length)}</p>
          </div>
        </div>
      }
      confirmLabel={T.cancelNfceConfirm}
      loading={cancel.loading}
      error={cancel.error}
      onConfirm={() => void cancel.confirm()}
      onClose={cancel.close}
    />
  );
}
