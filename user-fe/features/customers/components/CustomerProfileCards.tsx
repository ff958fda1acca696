import { formatCurrency, formatDateOnly, formatDocument, formatPhone } from "@/shared/format";
import type { Customer } from "@/shared/records";
import { Avatar, Badge, Card, CardContent, CardHeader, CardTitle } from "@/ui";
import { addressLines, averageTicket } from "../detail-rules";
import { CUSTOMER_TEXTS as T } from "../texts";

export function CustomerProfileCards({ customer }: { customer: Customer }) {
  const isPF = customer.type === "PF";
  const lines = addressLines(customer.address);
  return (
    <>
      <Card>
        <CardContent className="flex flex-col items-center gap-2 pt-6 text-center">
          <Avatar name={customer.name} size="lg" />
          <p className="text-lg font-semibold">{customer.name}</p>
          <Badge variant={isPF ? "default" : "secondary"}>{isPF ? T.chipPF : T.chipPJ}</Badge>
          <dl className="mt-2 space-y-1 text-sm">
            <div>
              <dt className="inline text-muted-fg">{isPF ? "CPF:" : "CNPJ:"} </dt>
              <dd className="inline">{formatDocument(customer.document, customer.type) || T.noDocument}</dd>
            </div>
            <div>
              <dt className="sr-only">{T.phone}</dt>
              <dd>{customer.phone ? formatPhone(customer.phone) : T.none}</dd>
            </div>
            <div>
              <dt className="sr-only">{T.email}</dt>
              <dd>{customer.email || T.none}</dd>
            </div>
          </dl>
        </CardContent>
      </Card>
      <Card>
        <CardHeader>
          <CardTitle>{T.addressCard}</CardTitle>
        </CardHeader>
        <CardContent className="space-y-0.5 text-sm">
          {lines.length === 0 ? <p className="text-muted-fg">{T.notInformed}</p> : lines.map((line) => <p key={line}>{line}</p>)}
        </CardContent>
      </Card>
      <Card>
        <CardHeader>
          <CardTitle>{T.statsCard}</CardTitle>
        </CardHeader>
        <CardContent>
          <dl className="grid grid-cols-2 gap-2 text-sm">
            <dt className="text-muted-fg">{T.statPurchases}</dt>
            <dd className="text-right">{customer.purchases}</dd>
            <dt className="text-muted-fg">{T.statTotalSpent}</dt>
            <dd className="text-right">{formatCurrency(customer.totalSpent)}</dd>
            <dt className="text-muted-fg">{T.statAverage}</dt>
            <dd className="text-right">{formatCurrency(averageTicket(customer))}</dd>
            {customer.lastPurchase && (
              <>
                <dt className="text-muted-fg">{T.statLastPurchase}</dt>
                <dd className="text-right">{formatDateOnly(new Date(customer.lastPurchase))}</dd>
              </>
            )}
          </dl>
        </CardContent>
      </Card>
    </>
  );
}
