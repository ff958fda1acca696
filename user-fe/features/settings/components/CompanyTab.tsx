"use client";

import { FiscalIssuersCard, OperationNaturesCard } from "@/features/fiscal";
import { BrowserOfflineCard } from "@/features/sync";
import { getPlatformKind, platformCapabilities } from "@/shared/platform";
import { useAuth } from "@/shared/session";
import { useFeatures, FEATURES } from "@/shared/store-context";
import type { NotesOn } from "../company-form";
import type { SettingsData } from "../hooks/useSettingsData";
import { AssetConfigEditor } from "./AssetConfigEditor";
import { CertificateCard } from "./CertificateCard";
import { CompanyDataForm } from "./CompanyDataForm";
import { FiscalReadinessPanel } from "./FiscalReadinessPanel";
import { NfceGapsCard } from "./NfceGapsCard";
import { NumberingCards } from "./NumberingCards";
import { PosSettingsCard } from "./PosSettingsCard";
import { PrinterSettingsCard } from "./PrinterSettingsCard";
import { QuoteSettingsCard } from "./QuoteSettingsCard";
import { ThisComputerCard } from "./ThisComputerCard";
import { VisualIdentityCard } from "./VisualIdentityCard";

// The company tab's cards, in their order.
export function CompanyTab({ data, notes }: { data: SettingsData; notes: NotesOn }) {
  const { hasFeature } = useFeatures();
  const { isAdminOrManager } = useAuth();
  const { company, saveCompany, readiness } = data;
  const fiscalOn = notes.nfce || notes.nfse;
  const nfe55Manager = hasFeature(FEATURES.NFE_55) && isAdminOrManager;
  return (
    <div className="flex flex-col gap-4">
      {readiness && (readiness.nfce.enabled || readiness.nfse.enabled) && <FiscalReadinessPanel readiness={readiness} />}
      {company && (
        <>
          <CompanyDataForm company={company} notes={notes} save={saveCompany} />
          <VisualIdentityCard company={company} save={saveCompany} />
          <QuoteSettingsCard company={company} save={saveCompany} />
          <AssetConfigEditor saved={company.assetConfig} save={saveCompany} />
          {hasFeature(FEATURES.POS) && <PosSettingsCard company={company} nfceOn={notes.nfce} save={saveCompany} />}
          {hasFeature(FEATURES.POS) && platformCapabilities().directPrint && <PrinterSettingsCard receiptPaper={company.receiptPaper} />}
          {getPlatformKind() === "desktop" && <ThisComputerCard />}
          <BrowserOfflineCard />
          {(fiscalOn || hasFeature(FEATURES.BILLING)) && <CertificateCard company={company} onChange={data.replaceCompany} />}
          {(notes.nfce || nfe55Manager) && <OperationNaturesCard canEdit={isAdminOrManager} />}
          {nfe55Manager && <FiscalIssuersCard companyKey={[company.name, company.tradeName, company.cnpj].join("\n")} />}
          {fiscalOn && <NumberingCards company={company} nfceOn={notes.nfce} nfseOn={notes.nfse} />}
          {notes.nfce && isAdminOrManager && <NfceGapsCard editable={isAdminOrManager} />}
        </>
      )}
    </div>
  );
}
