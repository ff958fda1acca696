import { Pencil } from "lucide-react";
import { Button, DialogBody, DialogFooter } from "@/ui";
import { REGISTER_FORM_TEXTS as T } from "../texts";

// The end of a register's form: the server's refusal, then "Cancelar" and the submit button.
export function RegisterFormFooter({ error, editing, submitting, onCancel }: { error: string | null; editing: boolean; submitting: boolean; onCancel: () => void }) {
  return (
    <>
      {error !== null && (
        <DialogBody>
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        </DialogBody>
      )}
      <DialogFooter>
        <Button type="button" variant="secondary" onClick={onCancel}>
          {T.cancel}
        </Button>
        <Button type="submit" disabled={submitting}>
          {submitting ? T.saving : editing ? T.save : T.create}
        </Button>
      </DialogFooter>
    </>
  );
}

// The pencil at the end of a register's row, named after the row.
export function RowEditButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <Button variant="ghost" size="sm" aria-label={label} onClick={onClick}>
      <Pencil className="size-4" aria-hidden />
    </Button>
  );
}
