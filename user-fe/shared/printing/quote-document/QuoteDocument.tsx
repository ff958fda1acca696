import type { ReactNode } from "react";
import { formatCnpj, formatCurrency, formatDate, formatDateOnly, formatPhone, formatQuantity } from "@/shared/format";
import { documentAddressLine, groupLines, isFilled, lineTotal, shownExtraFields } from "./rules";
import { numberedHeading, QUOTE_DOCUMENT_TEXTS as T } from "./texts";
import type { QuoteDocumentCompany, QuoteDocumentCustomer, QuoteDocumentLine, QuoteDocumentQuote } from "./types";

export interface QuoteDocumentProps {
  quote: QuoteDocumentQuote;
  company: QuoteDocumentCompany | null;
  customer: QuoteDocumentCustomer | null;
  heading?: string;
  dateLine?: string;
  signatureNote?: string;
}

// Print colours: ink, muted and shade.
const INK = "#111";
const MUTED = "#777";
const SHADE = "#f4f4f5";
const BORDER = `0.75pt solid ${INK}`;
const KEEP_TOGETHER = { breakInside: "avoid", pageBreakInside: "avoid" } as const;

const SMALL_LABEL = { fontSize: "7pt", color: MUTED, textTransform: "uppercase" } as const;

// The shaded bar over every section and table.
function SectionTitle({ title }: { title: string }) {
  return (
    <h2 style={{ background: SHADE, fontSize: "7.5pt", fontWeight: 700, textTransform: "uppercase", padding: "1mm 2mm", margin: 0 }}>
      {title}
    </h2>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section style={{ marginTop: "4mm", ...KEEP_TOGETHER }}>
      <SectionTitle title={title} />
      <div style={{ border: BORDER, padding: "2mm", display: "flex", flexWrap: "wrap", rowGap: "2mm" }}>{children}</div>
    </section>
  );
}

function Field({ label, value, width }: { label: string; value: string | null | undefined; width: string }) {
  return (
    <div style={{ width, boxSizing: "border-box", paddingRight: "2mm" }}>
      <div style={SMALL_LABEL}>{label}</div>
      {/* A blank value keeps the row's height. */}
      <div style={{ minHeight: "1.35em" }}>{value ?? ""}</div>
    </div>
  );
}

const cell = { padding: "1mm 2mm", borderBottom: `0.75pt solid ${SHADE}` } as const;

function LinesTable({ title, lines, subtotalLabel, subtotal }: { title: string; lines: QuoteDocumentLine[]; subtotalLabel: string; subtotal: number }) {
  return (
    <section style={{ marginTop: "4mm" }} data-lines={title}>
      <SectionTitle title={title} />
      <table style={{ width: "100%", borderCollapse: "collapse", border: BORDER }}>
        <thead>
          <tr style={{ fontSize: "7.5pt", color: MUTED, textTransform: "uppercase" }}>
            <th style={{ ...cell, textAlign: "left" }}>{T.description}</th>
            <th style={{ ...cell, width: "12mm", textAlign: "center" }}>{T.quantity}</th>
            <th style={{ ...cell, width: "26mm", textAlign: "right" }}>{T.unitPrice}</th>
            <th style={{ ...cell, width: "28mm", textAlign: "right" }}>{T.total}</th>
          </tr>
        </thead>
        <tbody>
          {lines.map((line, index) => (
            <tr key={index} style={{ ...KEEP_TOGETHER, background: index % 2 === 1 ? SHADE : undefined }}>
              <td style={cell}>
                <div>{line.productName}</div>
                {isFilled(line.details) && <div style={{ fontSize: "9pt", color: MUTED }}>{line.details}</div>}
              </td>
              <td style={{ ...cell, textAlign: "center" }}>{formatQuantity(line.quantity)}</td>
              <td style={{ ...cell, textAlign: "right" }}>{formatCurrency(line.unitPrice)}</td>
              <td style={{ ...cell, textAlign: "right" }}>{formatCurrency(lineTotal(line))}</td>
            </tr>
          ))}
          <tr style={KEEP_TOGETHER}>
            <td colSpan={3} style={{ ...cell, textAlign: "right" }}>
              {subtotalLabel}
            </td>
            <td style={{ ...cell, textAlign: "right", fontWeight: 700 }}>{formatCurrency(subtotal)}</td>
          </tr>
        </tbody>
      </table>
    </section>
  );
}

function TotalRow({ label, value, strong = false }: { label: string; value: string; strong?: boolean }) {
  const size = strong ? "15pt" : "10pt";
  return (
    <tr style={strong ? { background: SHADE, fontWeight: 700 } : undefined}>
      <td style={{ padding: "1mm 2mm", fontSize: size }}>{label}</td>
      <td style={{ padding: "1mm 2mm", fontSize: size, textAlign: "right", fontWeight: 700 }}>{value}</td>
    </tr>
  );
}

function Labelled({ label, text }: { label: string; text: string }) {
  return (
    <div>
      <span style={SMALL_LABEL}>{label}</span> {text}
    </div>
  );
}

function contactLine(company: QuoteDocumentCompany | null): string {
  const parts = [
    isFilled(company?.phone) ? "Fone " + formatPhone(company.phone) : null,
    isFilled(company?.whatsapp) ? "WhatsApp " + formatPhone(company.whatsapp) : null,
    isFilled(company?.instagram) ? company.instagram : null,
  ];
  return parts.filter(isFilled).join(" · ");
}

function fiscalLine(company: QuoteDocumentCompany | null): string {
  const parts = [
    isFilled(company?.cnpj) ? "CNPJ " + formatCnpj(company.cnpj) : null,
    isFilled(company?.ie) ? "IE " + company.ie : null,
    isFilled(company?.ccm) ? "CCM " + company.ccm : null,
  ];
  return parts.filter(isFilled).join(" · ");
}

function defaultDateLine(quote: QuoteDocumentQuote): string {
  const issued = "emitido em " + formatDate(quote.createdAt);
  return isFilled(quote.validUntil) ? `${issued} · válido até ${formatDateOnly(quote.validUntil)}` : issued;
}

function Signature({ label, children }: { label: string; children?: ReactNode }) {
  return (
    <div style={{ flex: 1, borderTop: BORDER, paddingTop: "1mm", textAlign: "center" }}>
      <div>{label}</div>
      {children}
    </div>
  );
}

// The A4 page of a quote, handed to the print dialog; a service order prints it with its own heading
// and date line.
export function QuoteDocument({ quote, company, customer, heading = T.defaultHeading, dateLine, signatureNote }: QuoteDocumentProps) {
  const groups = groupLines(quote.items);
  const extras = shownExtraFields(quote.extraFields);
  const companyAddress = documentAddressLine(company?.address);
  const customerAddress = documentAddressLine(customer?.address);
  const contact = contactLine(company);
  const fiscal = fiscalLine(company);
  const tradeName = isFilled(company?.tradeName) ? company.tradeName : null;
  const bothKinds = groups.services.length > 0 && groups.parts.length > 0;
  return (
    <div
      data-quote-document
      style={{ width: "190mm", margin: "0 auto", fontFamily: "Arial, Helvetica, sans-serif", fontSize: "10pt", lineHeight: 1.35, color: INK, background: "#fff" }}
    >
      <header style={{ display: "flex", gap: "8mm", justifyContent: "space-between" }}>
        <div style={{ flex: 1 }}>
          {isFilled(company?.logoUrl) ? (
            <img src={company.logoUrl} alt={tradeName ?? company?.name ?? ""} style={{ height: "22mm", width: "auto", objectFit: "contain", objectPosition: "left" }} />
          ) : (
            <div data-trade-name style={{ fontSize: "15pt", fontWeight: 700 }}>
              {(tradeName ?? "").toLocaleUpperCase("pt-BR")}
            </div>
          )}
          {isFilled(company?.name) && <div style={{ fontSize: "9pt", color: MUTED }}>{company.name}</div>}
        </div>
        <div style={{ minWidth: "72mm", textAlign: "right", fontSize: "9pt" }}>
          {contact && <div>{contact}</div>}
          {isFilled(company?.email) && <div>{company.email}</div>}
          {companyAddress && <div>{companyAddress}</div>}
          {fiscal && <div>{fiscal}</div>}
          <div style={{ border: `1.5pt solid ${INK}`, padding: "1.5mm 3mm", marginTop: "2mm", display: "inline-block", textAlign: "right" }}>
            <div data-heading style={{ fontSize: "12pt", fontWeight: 700 }}>
              {numberedHeading(heading, quote.number)}
            </div>
            <div data-date-line style={{ fontSize: "7.5pt", color: MUTED }}>
              {dateLine ?? defaultDateLine(quote)}
            </div>
          </div>
        </div>
      </header>

      <Section title={T.customer}>
        <Field label={T.name} value={customer?.name} width="62%" />
        <Field label={T.phone} value={customer ? formatPhone(customer.phone) : ""} width="38%" />
        {customerAddress && <Field label={T.address} value={customerAddress} width="100%" />}
      </Section>

      {extras.length > 0 && (
        <Section title={T.extraFields}>
          {extras.map((field) => (
            <Field key={field.key} label={field.label} value={field.value} width="33.333%" />
          ))}
        </Section>
      )}

      {groups.services.length > 0 && (
        <LinesTable title={T.services} lines={groups.services} subtotalLabel={T.servicesSubtotal} subtotal={groups.servicesSubtotal} />
      )}
      {groups.parts.length > 0 && (
        <LinesTable title={T.parts} lines={groups.parts} subtotalLabel={T.partsSubtotal} subtotal={groups.partsSubtotal} />
      )}

      <div style={{ display: "flex", gap: "6mm", marginTop: "4mm", ...KEEP_TOGETHER }}>
        <div style={{ flex: 1, fontSize: "9pt" }}>
          {isFilled(quote.deliveryTime) && <Labelled label={T.deliveryTime} text={quote.deliveryTime} />}
          {isFilled(quote.paymentTerms) && <Labelled label={T.paymentTerms} text={quote.paymentTerms} />}
          {isFilled(quote.notes) && (
            <div>
              <div style={SMALL_LABEL}>{T.notes}</div>
              <div style={{ whiteSpace: "pre-line" }}>{quote.notes}</div>
            </div>
          )}
        </div>
        <table data-totals style={{ minWidth: "68mm", borderCollapse: "collapse", border: BORDER, alignSelf: "flex-start" }}>
          <tbody>
            {bothKinds && <TotalRow label={T.labour} value={formatCurrency(groups.servicesSubtotal)} />}
            {bothKinds && <TotalRow label={T.parts} value={formatCurrency(groups.partsSubtotal)} />}
            {quote.discount > 0 && <TotalRow label={T.subtotal} value={formatCurrency(quote.subtotal)} />}
            {quote.discount > 0 && <TotalRow label={T.discount} value={"- " + formatCurrency(quote.discount)} />}
            <TotalRow label={T.totalToPay} value={formatCurrency(quote.total)} strong />
          </tbody>
        </table>
      </div>

      {isFilled(quote.validUntil) && (
        <p data-validity style={{ marginTop: "4mm" }}>
          {T.validUntilSentence} <strong>{formatDateOnly(quote.validUntil)}</strong>.
        </p>
      )}
      {isFilled(signatureNote) && <p style={{ fontSize: "9pt", marginTop: "2mm" }}>{signatureNote}</p>}

      <div style={{ display: "flex", gap: "12mm", marginTop: "16mm", ...KEEP_TOGETHER }}>
        <Signature label={tradeName ?? T.companyFallback} />
        <Signature label={T.customerSignature}>
          <div style={{ fontSize: "7.5pt", color: MUTED }}>{T.signatureDate}</div>
        </Signature>
      </div>
    </div>
  );
}
