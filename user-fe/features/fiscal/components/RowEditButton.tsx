import { Pencil } from "lucide-react";
import { Button } from "@/ui";

// The pencil at the end of a register's row, named after the row.
export function RowEditButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <Button variant="ghost" size="sm" aria-label={label} onClick={onClick}>
      <Pencil className="size-4" aria-hidden />
    </Button>
  );
}
