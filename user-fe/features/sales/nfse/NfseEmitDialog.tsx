import { formatCnpj, formatCpf, formatCurrency, formatQuantity } from "@/shared/format";
import { Button, Checkbox, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, Textarea } from "@/ui";
import { SAO_PAULO } from "./rules";
import { NFSE_TEXTS as T } from "./texts";
import type { NfsePreview } from "./types";
import type { SaleNfse } from "./useSaleNfse";

const takerDocument = (document: string) => (document.length === 11 ? formatCpf(document) : formatCnpj(document));

function PreviewFigures({ preview }: { preview: NfsePreview }) {
  const row = (label: string, value: string) => (
    <div className="flex justify-between">
      <span className="text-muted">{label}</span>
      <span>{value}</span>
    </div>
  );
  return (
    <div className="space-y-2 text-sm">
      <div>
        <div className="font-medium">{T.taker}</div>
        <div>{preview.customer ? preview.customer.name + (preview.customer.document ? " (" + takerDocument(preview.customer.document) + ")" : "") : T.noTaker}</div>
      </div>
      <div>
        <div className="font-medium">{T.services}</div>
        {preview.lines.map((line, index) => (
          <div key={index} className="flex justify-between">
            <span>{`${line.name} ${formatQuantity(line.quantity)} x ${formatCurrency(line.unitPrice)}`}</span>
            <span>{formatCurrency(line.total)}</span>
          </div>
        ))}
      </div>
      {row(T.value, formatCurrency(preview.amount))}
      {row(preview.provider === SAO_PAULO ? T.cityCode : T.nationalCode, preview.serviceCode ?? T.storeDefault)}
      {row(T.rate, preview.issRate === null ? T.rateNotGiven : String(preview.issRate).replace(".", ",") + "%")}
      {row(T.iss, formatCurrency(preview.issAmount))}
    </div>
  );
}

export function NfseEmitDialog({ dialog, preview }: { dialog: SaleNfse["emitDialog"]; preview: NfsePreview | null }) {
  const busy = dialog.running !== null;
  const validation = dialog.validation;
  return (
    <Dialog open={dialog.open} onClose={dialog.close}>
      <DialogHeader title={T.emit} />
      <DialogBody className="space-y-4">
        {dialog.loadingPreview && (
          <p role="status" className="text-sm text-muted">
            {T.loadingPreview}
          </p>
        )}
        {preview && <PreviewFigures preview={preview} />}
        <div className="space-y-1">
          <Label htmlFor="nfse-description">{T.description}</Label>
          <Textarea id="nfse-description" rows={4} maxLength={dialog.maxLength} value={dialog.description} onChange={(event) => dialog.update({ description: event.target.value })} />
          <p className="text-right text-xs text-muted">{T.descriptionCount(dialog.description.trim().length)}</p>
        </div>
        <Checkbox label={T.issWithheld} checked={dialog.issWithheld} onChange={(event) => dialog.update({ issWithheld: event.target.checked })} />
        <div className="space-y-1">
          <Label htmlFor="nfse-competence">{T.competence}</Label>
          <Input id="nfse-competence" type="date" max={dialog.today()} value={dialog.competence} onChange={(event) => dialog.update({ competence: event.target.value })} />
        </div>
        {dialog.error && (
          <p role="alert" className="text-sm text-status-rejected">
            {dialog.error}
          </p>
        )}
        {validation && (
          <div className="text-sm" role="status">
            {validation.ok ? (
              <p className="text-status-authorized">{T.validationOk}</p>
            ) : (
              <>
                <p className="text-status-rejected">{T.validationRefused}</p>
                {[...validation.errors, ...validation.alerts].map((entry, index) => (
                  <p key={index}>{(entry.alerta ? T.warning : "") + entry.descricao}</p>
                ))}
              </>
            )}
          </div>
        )}
      </DialogBody>
      <DialogFooter>
        <Button variant="secondary" disabled={busy} onClick={dialog.close}>
          {T.back}
        </Button>
        {preview?.provider === SAO_PAULO && (
          <Button variant="secondary" disabled={busy || dialog.loadingPreview || !preview} onClick={() => void dialog.validate()}>
            {dialog.running === "validate" ? T.validating : T.validate}
          </Button>
        )}
        <Button disabled={busy || dialog.loadingPreview || !preview || dialog.competence === ""} onClick={() => void dialog.emit()}>
          {dialog.running === "emit" ? T.emitting : T.emit}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
