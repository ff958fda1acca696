import { Button, ConfirmDialog } from "@/ui";
import type { useSaleCancellation } from "../hooks/useSaleCancellation";
import { SALE_PAGE_TEXTS as T } from "../page-texts";
import { ActionMessageLine } from "./ActionMessageLine";

export function SaleCancelBlock({ cancellation }: { cancellation: ReturnType<typeof useSaleCancellation> }) {
  return (
    <section className="space-y-2 border-t border-border pt-4">
      <ActionMessageLine message={cancellation.message} />
      <Button variant="destructive" size="sm" onClick={cancellation.openDialog}>
        {T.cancelSale}
      </Button>
      <ConfirmDialog
        open={cancellation.open}
        variant="destructive"
        title={T.cancelSaleTitle}
        message={T.cancelSaleText}
        confirmLabel={T.cancelSaleConfirm}
        loading={cancellation.loading}
        onConfirm={() => void cancellation.confirm()}
        onClose={cancellation.close}
      />
    </section>
  );
}
