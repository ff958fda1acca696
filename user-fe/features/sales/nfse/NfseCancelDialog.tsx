import { ConfirmDialog, Label, Select } from "@/ui";
import { ReasonField } from "../components/ReasonField";
import { NFSE_CANCEL_CODES, NFSE_TEXTS as T } from "./texts";
import type { SaleNfse } from "./useSaleNfse";

export function NfseCancelDialog({ dialog, saoPaulo }: { dialog: SaleNfse["cancelDialog"]; saoPaulo: boolean }) {
  return (
    <ConfirmDialog
      open={dialog.open}
      variant="destructive"
      title={T.cancelTitle}
      message={
        <div className="space-y-3">
          <p>{T.cancelText(saoPaulo ? T.atCity : T.atNational)}</p>
          {!saoPaulo && (
            <div className="space-y-1">
              <Label htmlFor="nfse-cancel-code">{T.cancelCode}</Label>
              <Select id="nfse-cancel-code" options={NFSE_CANCEL_CODES} value={dialog.code} onChange={(event) => dialog.update({ code: event.target.value })} />
            </div>
          )}
          <ReasonField
            id="nfse-cancel-justification"
            label={T.justification}
            placeholder={T.justificationPlaceholder}
            maxLength={dialog.maxLength}
            value={dialog.justification}
            onChange={(justification) => dialog.update({ justification })}
          />
        </div>
      }
      confirmLabel={T.cancelConfirm}
      loading={dialog.loading}
      error={dialog.error}
      onConfirm={() => void dialog.confirm()}
      onClose={dialog.close}
    />
  );
}
