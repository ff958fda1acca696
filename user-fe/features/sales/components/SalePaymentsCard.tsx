import { formatCurrency } from "@/shared/format";
import { paymentMethodLabel } from "@/shared/sales";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { SaleDetail } from "@/shared/records/sale";
import { paymentsShown } from "../detail-rules";
import { SALE_PAGE_TEXTS as T } from "../page-texts";

export function SalePaymentsCard({ sale }: { sale: SaleDetail }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.paymentsCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-2 text-sm">
        {paymentsShown(sale).map((payment, index) => (
          <div key={index} className="flex justify-between" data-testid="sale-payment">
            <span>{paymentMethodLabel(payment.method)}</span>
            <span>{formatCurrency(payment.amount)}</span>
          </div>
        ))}
      </CardContent>
    </Card>
  );
}
