import { Button } from "./button";
import { DialogBody, DialogFooter } from "./dialog";

export interface FormDialogFooterProps {
  error: string | null;
  // Editing a record ("Salvar") rather than creating one.
  editing: boolean;
  submitting: boolean;
  texts: { cancel: string; create: string; save: string; saving: string };
  onCancel: () => void;
}

// The end of a create/edit dialog's form: the server's refusal, then "Cancelar" and the submit.
export function FormDialogFooter({ error, editing, submitting, texts, onCancel }: FormDialogFooterProps) {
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
          {texts.cancel}
        </Button>
        <Button type="submit" disabled={submitting}>
          {submitting ? texts.saving : editing ? texts.save : texts.create}
        </Button>
      </DialogFooter>
    </>
  );
}
