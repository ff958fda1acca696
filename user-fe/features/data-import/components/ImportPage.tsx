"use client";

import { useRouter, useSearchParams } from "next/navigation";
import { routes } from "@/shared/routes";
import { useFeatures } from "@/shared/store-context";
import { PageHeader, Tabs } from "@/ui";
import { kindOfQuery, offeredKinds } from "../rules";
import { IMPORT_TEXTS as T } from "../texts";
import { ImportWizard } from "./ImportWizard";

export function ImportPage() {
  const router = useRouter();
  const searchParams = useSearchParams();
  const { hasFeature } = useFeatures();
  const offered = offeredKinds(hasFeature);
  const kind = kindOfQuery(searchParams.get("tipo"), offered);
  return (
    <div className="space-y-5">
      <PageHeader title={T.title} subtitle={T.subtitle} />
      <Tabs tabs={offered.map((tab) => ({ value: tab.kind, label: tab.label }))} value={kind} onChange={(value) => router.replace(routes.imports(value))} />
      {/* A new wizard per kind: nothing chosen for one kind carries over to another. */}
      <ImportWizard key={kind} kind={kind} />
    </div>
  );
}
