import { formatCurrency, formatDocumentDigits, formatQuantity } from "@/shared/format";
import { AlertLine, Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { BlingOrderForInvoice } from "../api";
import { formatCnpjDigits, formatWeight } from "../format";
import { BLING_INVOICE_STATUS_LABELS } from "../rules";
import { ORDER_INVOICE_TEXTS as T } from "../texts";

export function OrderInvoiceOrderCard({ order }: { order: BlingOrderForInvoice }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.orderHeading(order.orderNumber)}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-1 text-sm">
        <p>{T.customer(order.customer.name, formatDocumentDigits(order.customer.document), order.customer.uf)}</p>
        <p>{T.issuer(order.issuer.name, formatDocumentDigits(order.issuer.document))}</p>
        {order.issuerUnit && <p>{T.issuerUnit(order.issuerUnit.label, formatCnpjDigits(order.issuerUnit.document), order.issuerUnit.uf)}</p>}
        {order.volumes && <p>{T.volumes(formatQuantity(order.volumes.quantity), order.volumes.grossWeight > 0 ? formatWeight(order.volumes.grossWeight) : null)}</p>}
        {order.invoices.map((invoice) => (
          <p key={invoice.id}>{T.existingInvoice(invoice.number, invoice.series, BLING_INVOICE_STATUS_LABELS[invoice.status] ?? T.unknownStatus, formatCurrency(invoice.total))}</p>
        ))}
        {order.blocking.map((text) => (
          <AlertLine key={text}>{text}</AlertLine>
        ))}
      </CardContent>
    </Card>
  );
}
