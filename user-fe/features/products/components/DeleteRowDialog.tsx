import { ConfirmDialog } from "@/ui";

export interface DeleteRowDialogProps {
  // The row being deleted; none: closed.
  name: string | null;
  texts: { deleteTitle: string; deleteBefore: string; deleteAfter: string; deleteConfirm: string };
  loading: boolean;
  error: string | null;
  onConfirm: () => void;
  onClose: () => void;
}

// The destructive confirmation of an administration row: its text with the row's name in bold.
export function DeleteRowDialog({ name, texts, loading, error, onConfirm, onClose }: DeleteRowDialogProps) {
  return (
    <ConfirmDialog
      open={name !== null}
      title={texts.deleteTitle}
      variant="destructive"
      message={
        <>
          {texts.deleteBefore}
          <strong className="text-foreground">{name}</strong>
          {texts.deleteAfter}
        </>
      }
      confirmLabel={texts.deleteConfirm}
      loading={loading}
      error={error}
      onConfirm={onConfirm}
      onClose={onClose}
    />
  );
}
