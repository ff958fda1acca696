"use client";

import { BrowserOfflineCard } from "@/features/sync";
import { useFeatures, FEATURES } from "@/shared/store-context";
import type { NotesOn } from "../company-form";
import type { SettingsData } from "../hooks/useSettingsData";
import { AssetConfigEditor } from "./AssetConfigEditor";
import { CompanyDataForm } from "./CompanyDataForm";
import { PosSettingsCard } from "./PosSettingsCard";
import { QuoteSettingsCard } from "./QuoteSettingsCard";
import { VisualIdentityCard } from "./VisualIdentityCard";

// The company tab's cards, in their order. The fiscal, printer, computer, nature and issuer
// cards are built apart; each has its marked place below.
export function CompanyTab({ data, notes }: { data: SettingsData; notes: NotesOn }) {
  const { hasFeature } = useFeatures();
  const { company, saveCompany } = data;
  return (
    <div className="flex flex-col gap-4">
      {/* Place of FiscalReadinessPanel (readiness={data.readiness}), shown before the company settings arrive. */}
      {company && (
        <>
          <CompanyDataForm company={company} notes={notes} save={saveCompany} />
          <VisualIdentityCard company={company} save={saveCompany} />
          <QuoteSettingsCard company={company} save={saveCompany} />
          <AssetConfigEditor saved={company.assetConfig} save={saveCompany} />
          {hasFeature(FEATURES.POS) && <PosSettingsCard company={company} nfceOn={notes.nfce} save={saveCompany} />}
          {/* Place of PrinterSettingsCard (receiptPaper={company.receiptPaper}): feature pos and the platform's directPrint. */}
          {/* Place of ThisComputerCard: desktop platform only. */}
          <BrowserOfflineCard />
          {/* Place of CertificateCard (the certificate fields of company). */}
          {/* Place of OperationNaturesCard: NFC-e on, or feature nfe_55 and manager; editable by managers. */}
          {/* Place of FiscalIssuersCard: feature nfe_55 and manager. */}
          {/* Place of NumberingCards (nfceNumber, nfceSeries, nfceEnvironment, nfseNextNumber, nfseSeries, nfseEnvironment) and NfceGapsCard. */}
        </>
      )}
    </div>
  );
}
