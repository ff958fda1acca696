import type { ReactNode } from "react";
import { formatAddress, formatCnpj, formatCpf, formatCurrency, formatDateOnly, formatDateTime, type CustomerAddress } from "@/shared/format";
import { formatNfceKey } from "@/shared/sales";
import { nfseConsultationUrl } from "./rules";
import { SERVICE_INVOICE_STATUS_LABELS } from "./texts";
import type { ServiceInvoice } from "./types";

export interface MirrorCompany {
  name?: string | null;
  tradeName?: string | null;
  cnpj?: string | null;
  ccm?: string | null;
  ie?: string | null;
  address?: CustomerAddress | null;
}

export interface NfseMirrorProps {
  invoice: ServiceInvoice;
  company: MirrorCompany | null;
  fallbackName: string;
  customer: { name: string; document: string | null; email?: string | null } | null;
}

const present = (value: string | null | undefined): value is string => typeof value === "string" && value.trim() !== "";

function takerDocument(document: string | null): string {
  const digits = (document ?? "").replace(/\D/g, "");
  if (digits.length === 11) return "CPF " + formatCpf(digits);
  if (digits.length === 14) return "CNPJ " + formatCnpj(digits);
  return "Tomador não identificado";
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="mt-[16px] border-t border-solid border-black pt-[8px]">
      <h2 className="mb-[4px] text-[13px] font-bold">{title}</h2>
      {children}
    </section>
  );
}

function Pair({ label, value }: { label: string; value: string }) {
  return (
    <div>
      <strong>{label}:</strong> {value}
    </div>
  );
}

// A printed page, black on white, through the print dialog; the official document is the portal's.
export function NfseMirror({ invoice, company, fallbackName, customer }: NfseMirrorProps) {
  const name = [company?.name, company?.tradeName, fallbackName].find(present) ?? fallbackName;
  const address = formatAddress(company?.address ?? undefined);
  const rate = invoice.issRate === null ? "Não informada" : String(invoice.issRate).replace(".", ",") + "%";
  return (
    <div id="nfse-mirror" className="w-[720px] bg-white px-[48px] py-[40px] font-sans text-[12px] leading-[1.5] text-black">
      <h1 className="text-[17px] font-bold">Espelho da NFS-e</h1>
      <p>Documento sem valor fiscal. A consulta oficial é pela chave no portal nacional.</p>
      <Section title="Prestador">
        <div className="font-bold">{name.toLocaleUpperCase("pt-BR")}</div>
        {present(company?.tradeName) && company.tradeName !== name && <div>{company.tradeName}</div>}
        {present(company?.cnpj) && <div>{"CNPJ " + formatCnpj(company.cnpj)}</div>}
        {present(company?.ccm) && <div>{"CCM " + company.ccm}</div>}
        {present(company?.ie) && <div>{"IE " + company.ie}</div>}
        {address && <div>{address}</div>}
      </Section>
      <Section title="Tomador">
        <div className="font-bold">{customer ? customer.name.toLocaleUpperCase("pt-BR") : "Consumidor não identificado"}</div>
        <div>{takerDocument(customer?.document ?? null)}</div>
        {present(customer?.email) && <div>{customer.email}</div>}
      </Section>
      <Section title="Identificação da nota">
        <Pair label="Número" value={String(invoice.nfseNumber ?? invoice.number ?? "")} />
        <Pair label="Série" value={invoice.series ?? ""} />
        <Pair label="Situação" value={SERVICE_INVOICE_STATUS_LABELS[invoice.status]} />
        <Pair label="Emissão" value={invoice.issuedAt ? formatDateTime(invoice.issuedAt) : ""} />
        <Pair label="Competência" value={invoice.competence ? formatDateOnly(invoice.competence) : ""} />
        <Pair label="Autorização" value={invoice.authorizedAt ? formatDateTime(invoice.authorizedAt) : "Não autorizada"} />
        <Pair label="Chave de acesso" value={invoice.nfseKey ? formatNfceKey(invoice.nfseKey) : "Sem chave"} />
      </Section>
      <Section title="Discriminação dos serviços">
        <p className="whitespace-pre-line">{invoice.description}</p>
      </Section>
      <Section title="Valores">
        <Pair label="Valor do serviço" value={formatCurrency(invoice.amount)} />
        <Pair label="Alíquota ISS" value={rate} />
        <Pair label="ISS" value={formatCurrency(invoice.issAmount)} />
        <Pair label="ISS retido" value={invoice.issWithheld ? "Sim" : "Não"} />
        <Pair label="Código de tributação nacional" value={invoice.serviceCode ?? ""} />
      </Section>
      <footer className="mt-[16px] border-t border-solid border-black pt-[8px]">{"Consulta pela chave: " + nfseConsultationUrl(invoice.environment)}</footer>
    </div>
  );
}
