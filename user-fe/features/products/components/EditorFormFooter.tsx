import { Button, DialogFooter } from "@/ui";

export interface EditorFormFooterProps {
  error: string | null;
  // Editing a record ("Salvar") rather than creating one ("Criar").
  editing: boolean;
  submitting: boolean;
  texts: { cancel: string; create: string; save: string; saving: string };
  onCancel: () => void;
}

// The end of a create/edit dialog's form: the server's refusal, then "Cancelar" and the submit.
export function EditorFormFooter({ error, editing, submitting, texts, onCancel }: EditorFormFooterProps) {
  return (
    <>
      {error && (
        <p role="alert" className="px-5 pb-4 text-sm text-status-rejected">
          {error}
        </p>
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
