import { ConfirmDialog } from "@/ui";
import { CANCEL_REASON_MAX } from "../detail-rules";
import type { NfceActions } from "../hooks/useNfceActions";
import { SALE_PAGE_TEXTS as T } from "../page-texts";
import { ReasonField } from "./ReasonField";

export function NfceCancelDialog({ cancel }: { cancel: NfceActions["cancel"] }) {
  return (
    <ConfirmDialog
      open={cancel.open}
      variant="destructive"
      title={T.cancelNfceTitle}
      message={
        <div className="space-y-3">
          <p>{T.cancelNfceText}</p>
          <ReasonField
            id="nfce-cancel-reason"
            label={T.reasonLabel}
            placeholder={T.reasonPlaceholder}
            maxLength={CANCEL_REASON_MAX}
            value={cancel.text}
            onChange={cancel.setText}
          />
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
