import { Suspense } from "react";
import { ComissoesTab, REPORT_SUBTITLES } from "@/features/reports";
import { MANAGER_ROLES, PAGE_TITLES, RoleGate } from "@/shared/routes";
import { PageHeader } from "@/ui";

export default function Page() {
  return (
    <RoleGate roles={MANAGER_ROLES}>
      <div className="space-y-6">
        <PageHeader title={PAGE_TITLES.reportsComissoes} subtitle={REPORT_SUBTITLES.comissoes} />
        <Suspense>
          <ComissoesTab />
        </Suspense>
      </div>
    </RoleGate>
  );
}
