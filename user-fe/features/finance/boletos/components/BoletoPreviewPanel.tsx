import Link from "next/link";
import { type BoletoPreview } from "@/features/billing";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import { routes } from "@/shared/routes";
import { describeAfterDue } from "@/shared/installments";
import { discountSentence, payerDocument, ratesSentence } from "../rules";
import { BOLETO_PREVIEW_TEXTS as T } from "../texts";

// What the bank will be asked to register: amount, due date and rates, payer, issuer, and what
// must be fixed first.
export function BoletoPreviewPanel({ preview }: { preview: BoletoPreview }) {
  const discount = discountSentence(preview);
  const afterDue = describeAfterDue(preview.afterDue);
  const payer = preview.payer;
  const place = payer ? [payer.address, payer.neighborhood, [payer.city, payer.state].filter(Boolean).join("/")].filter(Boolean).join(" · ") : "";
  return (
    <div className="space-y-3 text-sm">
      <div>
        <div className="text-muted-fg">{T.value}</div>
        <div className="text-lg font-semibold">{formatCurrency(preview.amount)}</div>
        {discount && <div className="text-muted-fg">{discount}</div>}
      </div>
      <p>{T.dueOn + formatDateOnly(preview.dueDate) + ratesSentence(preview) + (afterDue ? ". " + afterDue + "." : "")}</p>
      {payer && (
        <div>
          <div className="text-muted-fg">{T.payer}</div>
          <div className="font-medium">{payer.name}</div>
          <div>{payerDocument(payer.document)}</div>
          {place && <div className="text-muted-fg">{place}</div>}
        </div>
      )}
      {preview.environment && (
        <p>
          {T.issuer + preview.bank + " · " + (preview.beneficiary ? preview.beneficiary + " · " : "")}
          {preview.environment === "homologacao" ? <span className="text-status-pending">{T.homologation}</span> : T.production}
        </p>
      )}
      {preview.problems.length > 0 && (
        <div role="alert" className="rounded-md bg-status-pending-bg px-3 py-2 text-status-pending">
          <div className="font-medium">{T.problems}</div>
          <ul className="list-disc pl-5">
            {preview.problems.map((problem) => (
              <li key={problem.code}>
                {problem.message}
                {problem.fix === "customer" && problem.customerId && (
                  <>
                    {" "}
                    <Link className="underline" href={routes.customers.edit(encodeURIComponent(problem.customerId))}>
                      {T.fixCustomer}
                    </Link>
                  </>
                )}
                {problem.fix === "settings" && (
                  <>
                    {" "}
                    <Link className="underline" href={routes.settingsTab("cobranca")}>
                      {T.fixSettings}
                    </Link>
                  </>
                )}
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
