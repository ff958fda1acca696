import { cn, formatCurrency, formatDate } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { ComplementaryCharge } from "@/features/erp-connection";
import { RECONCILIATION_TEXTS as T } from "../texts";

// The complementary charges already issued; a cancelled one muted and struck through.
export function IssuedChargesTable({ charges }: { charges: readonly ComplementaryCharge[] }) {
  if (charges.length === 0) return null;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.issuedTitle}</CardTitle>
      </CardHeader>
      <CardContent>
        <table className="w-full text-sm" aria-label={T.issuedTitle}>
          <thead className="text-muted">
            <tr>
              <th scope="col" className="text-left font-medium">{T.columnOrder}</th>
              <th scope="col" className="text-left font-medium">{T.columnCustomer}</th>
              <th scope="col" className="text-left font-medium">{T.columnDocument}</th>
              <th scope="col" className="text-right font-medium">{T.columnAmount}</th>
              <th scope="col" className="text-right font-medium">{T.columnIssued}</th>
            </tr>
          </thead>
          <tbody>
            {charges.map((charge) => (
              <tr key={charge.id} data-cancelled={charge.status === "cancelada" || undefined} className={cn("border-t border-border", charge.status === "cancelada" && "text-muted line-through")}>
                <td className="py-1">{charge.orderNumber}</td>
                <td>{charge.customerName ?? T.noCustomer}</td>
                <td>{charge.fiscalDocument}</td>
                <td className="text-right">{formatCurrency(charge.amount)}</td>
                <td className="text-right">{formatDate(charge.confirmedAt)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </CardContent>
    </Card>
  );
}
