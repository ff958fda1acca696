"use client";

import { useRouter, useSearchParams } from "next/navigation";
import { useMemo } from "react";
import { usePrint, useReceiptCompany, WarrantyTerm } from "@/shared/printing";
import { PERMISSIONS, useCanEmitNfce, useNfseEnabled, usePermissions } from "@/shared/store-context";
import { Button, LoadErrorAlert, LoadingState, PageHeader } from "@/ui";
import type { SaleDetailItem } from "@/shared/records/sale";
import { saleFlags } from "../detail-rules";
import { useNfceActions } from "../hooks/useNfceActions";
import { useSaleCancellation } from "../hooks/useSaleCancellation";
import { useSaleDetail } from "../hooks/useSaleDetail";
import { useSaleReprint } from "../hooks/useSaleReprint";
import { NfseBlock } from "../nfse/NfseBlock";
import { NfseCancelDialog } from "../nfse/NfseCancelDialog";
import { NfseEmitDialog } from "../nfse/NfseEmitDialog";
import { NfseMirror, type MirrorCompany } from "../nfse/NfseMirror";
import { isSaoPaulo, showNfseBlock } from "../nfse/rules";
import { useSaleNfse } from "../nfse/useSaleNfse";
import { SALE_PAGE_TEXTS as T } from "../page-texts";
import { ActionMessageLine } from "./ActionMessageLine";
import { NfceBlock } from "./NfceBlock";
import { NfceCancelDialog } from "./NfceCancelDialog";
import { SaleCancelBlock } from "./SaleCancelBlock";
import { SaleItemsCard } from "./SaleItemsCard";
import { SalePaymentsCard } from "./SalePaymentsCard";
import { SaleSummaryCard } from "./SaleSummaryCard";

export interface SaleDetailPageProps {
  // The clock of the 30-minute cancellation window; tests fix it.
  now?: () => number;
}

// The receipt's company record is the store's company settings, which also carry the registrations.
const companyRecord = (company: object | null) => company as MirrorCompany | null;

export function SaleDetailPage({ now = Date.now }: SaleDetailPageProps) {
  const router = useRouter();
  const saleId = useSearchParams().get("id");
  const { sale, setSale, load, customer, reread } = useSaleDetail(saleId);
  const company = useReceiptCompany();
  const canEmitNfce = useCanEmitNfce();
  const print = usePrint();
  const nfce = useNfceActions(sale, setSale, reread);
  const cancellation = useSaleCancellation(sale, setSale, reread);
  const mayCancel = usePermissions().hasPermission(PERMISSIONS.CANCEL_SALE);
  const nfseEnabled = useNfseEnabled();
  const nfse = useSaleNfse(sale?.id ?? null);
  const reprintContext = useMemo(
    () => ({ company: company.company, fallbackName: company.fallbackName, paper: company.paper, customerName: customer?.name ?? null }),
    [company.company, company.fallbackName, company.paper, customer],
  );
  const receipt = useSaleReprint(sale, reprintContext);
  const goBack = () => router.back();
  const backButton = (
    <Button variant="secondary" onClick={goBack}>
      {T.back}
    </Button>
  );

  if (load.kind === "loading") return <LoadingState label={T.loadLabel} />;
  if (load.kind === "failed" || !sale) {
    return (
      <div>
        <PageHeader title={T.title} actions={backButton} />
        <LoadErrorAlert label={T.loadLabel} onRetry={goBack} retryLabel={T.back} />
      </div>
    );
  }

  const flags = saleFlags(sale, canEmitNfce, now());
  const printWarranty = (item: SaleDetailItem) =>
    print(
      <WarrantyTerm
        productName={item.productName}
        warrantyMonths={item.product?.warrantyMonths ?? null}
        customProperties={item.product?.customProperties ?? []}
        itemAttributeValues={item.productItem?.attributeValues.map((entry, index) => ({ attributeId: String(index), value: entry.value, attribute: entry.attribute })) ?? []}
        customer={customer}
        companyName={company.fallbackName}
        companyDocument={company.document}
        purchaseDate={sale.date}
      />,
      { paper: "a4" },
    );

  return (
    <div>
      <PageHeader title={T.titleOf(sale.id)} actions={backButton} />
      <div className="grid gap-4 lg:grid-cols-3">
        <div className="space-y-4 lg:col-span-2">
          <SaleItemsCard items={sale.items} onPrintWarranty={printWarranty} />
          <SalePaymentsCard sale={sale} />
        </div>
        <SaleSummaryCard sale={sale}>
          {flags.showNfceBlock && <NfceBlock sale={sale} flags={flags} actions={nfce} />}
          {flags.canReprintReceipt && (
            <section className="space-y-2 border-t border-border pt-4">
              <ActionMessageLine message={receipt.message} />
              <Button variant="secondary" size="sm" disabled={receipt.printing} onClick={() => void receipt.reprint()}>
                {T.printReceipt}
              </Button>
            </section>
          )}
          {showNfseBlock({ invoice: nfse.invoice, preview: nfse.preview, refusal: nfse.refusal, nfseEnabled, pdfRefused: nfse.pdfRefused, ccm: null }) && (
            <NfseBlock
              nfse={nfse}
              nfseEnabled={nfseEnabled}
              ccm={companyRecord(company.company)?.ccm ?? null}
              onPrintMirror={(invoice) =>
                print(<NfseMirror invoice={invoice} company={companyRecord(company.company)} fallbackName={company.fallbackName} customer={customer} />, { paper: "a4" })
              }
            />
          )}
          {flags.canCancelSale && mayCancel && <SaleCancelBlock cancellation={cancellation} />}
          {!(flags.canCancelSale && mayCancel) && cancellation.message && <ActionMessageLine message={cancellation.message} />}
        </SaleSummaryCard>
      </div>
      <NfceCancelDialog cancel={nfce.cancel} />
      <NfseEmitDialog dialog={nfse.emitDialog} preview={nfse.preview} />
      <NfseCancelDialog dialog={nfse.cancelDialog} saoPaulo={isSaoPaulo(nfse)} />
    </div>
  );
}
