import { formatCurrency, formatDateOnly } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import { BLING_NF_STATUS_LABELS, type ComplementaryOrderReconciliation } from "@/features/erp-connection";
import { RECONCILIATION_TEXTS as T } from "../texts";

// The order's account of its balance in the back-end's figures, its NFs and its divergences.
export function OrderAccountCards({ account }: { account: ComplementaryOrderReconciliation }) {
  const { summary } = account;
  const blocking = summary.issues.filter((issue) => issue.severity === "blocking");
  const warnings = summary.issues.filter((issue) => issue.severity === "warning");
  // Freight goes whole on the NF: it is part of the commercial total, so the rows add up to it.
  const freight = summary.orderFreight ?? 0;
  const rows: [string, number, boolean][] = [
    [T.products, summary.orderProductsTotal, false],
    ...(freight > 0 ? [[T.freight, freight, false] as [string, number, boolean]] : []),
    [T.ipi, summary.invoicesIpi, false],
    [T.commercial, summary.commercialTotal, true],
    [T.koval, -summary.kovalAmount, false],
    ...(summary.alreadyCharged > 0 ? [[T.already, -summary.alreadyCharged, false] as [string, number, boolean]] : []),
    [T.balance, summary.tamoroBalance, true],
  ];
  return (
    <>
      <Card>
        <CardHeader>
          <CardTitle>{T.orderHeading(account.order.number, account.customer.name)}</CardTitle>
          <p className="text-sm text-muted">{T.orderLine(formatDateOnly(account.orderDate), account.customer.document ?? "")}</p>
        </CardHeader>
        <CardContent className="flex flex-col gap-3">
          <table className="w-full max-w-xl text-sm" aria-label={T.accountTitle}>
            <caption className="mb-2 text-left font-medium">{T.accountTitle}</caption>
            <tbody>
              {rows.map(([label, amount, strong]) => (
                <tr key={label} className={strong ? "border-t border-border font-semibold" : undefined}>
                  <th scope="row" className="py-1 text-left font-[inherit]">{label}</th>
                  <td className="text-right">{formatCurrency(amount)}</td>
                </tr>
              ))}
            </tbody>
          </table>
          {account.installments.length > 0 && (
            <p className="text-sm">
              {T.dueDates} {account.installments.map((row) => T.dueItem(formatDateOnly(row.dueDate), formatCurrency(row.amount))).join(", ")}
            </p>
          )}
        </CardContent>
      </Card>
      <Card>
        <CardHeader>
          <CardTitle>{T.invoicesTitle}</CardTitle>
        </CardHeader>
        <CardContent>
          {account.invoices.length === 0 ? (
            <p className="text-sm text-muted">{T.noInvoices}</p>
          ) : (
            <ul className="flex flex-col gap-2 text-sm">
              {account.invoices.map((invoice) => (
                <li key={`${invoice.number}-${invoice.series}`}>
                  <span className="font-medium">{T.invoiceLine(invoice.number, invoice.series)}</span> <span>{BLING_NF_STATUS_LABELS[invoice.status] ?? invoice.status}</span>
                  <div className="text-muted">{T.invoiceFigures(formatCurrency(invoice.productsTotal), formatCurrency(invoice.ipi), formatCurrency(invoice.total))}</div>
                </li>
              ))}
            </ul>
          )}
        </CardContent>
      </Card>
      {blocking.length + warnings.length > 0 && (
        <Card>
          <CardHeader>
            <CardTitle>{T.issuesTitle}</CardTitle>
          </CardHeader>
          <CardContent className="flex flex-col gap-2 text-sm">
            {summary.requiresAccountingSignOff && <p>{T.signOff}</p>}
            <ul className="flex flex-col gap-1">
              {blocking.map((issue, index) => (
                <li key={`b-${index}`} className="text-status-rejected">{issue.message}</li>
              ))}
              {warnings.map((issue, index) => (
                <li key={`w-${index}`} className="text-status-pending">{issue.message}</li>
              ))}
            </ul>
          </CardContent>
        </Card>
      )}
    </>
  );
}
