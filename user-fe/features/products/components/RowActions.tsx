import { Pencil, Trash2 } from "lucide-react";
import { Button } from "@/ui";

export interface RowActionsProps {
  name: string;
  editLabel: string;
  deleteLabel: string;
  onEdit: () => void;
  onDelete: () => void;
}

// The edit and delete buttons at the end of an administration row, named after the row.
export function RowActions({ name, editLabel, deleteLabel, onEdit, onDelete }: RowActionsProps) {
  return (
    <div className="flex justify-end gap-1">
      <Button variant="ghost" size="icon" aria-label={`${editLabel} ${name}`} onClick={onEdit}>
        <Pencil className="size-4" aria-hidden />
      </Button>
      <Button variant="ghost" size="icon" aria-label={`${deleteLabel} ${name}`} onClick={onDelete} className="text-status-rejected">
        <Trash2 className="size-4" aria-hidden />
      </Button>
    </div>
  );
}
