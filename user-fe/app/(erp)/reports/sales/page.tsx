import { Suspense } from "react";
import { REPORT_SUBTITLES, VendasTab } from "@/features/reports";
import { PAGE_TITLES } from "@/shared/routes";
import { PageHeader } from "@/ui";

export default function Page() {
  return (
    <div className="space-y-6">
      <PageHeader title={PAGE_TITLES.reportsSales} subtitle={REPORT_SUBTITLES.sales} />
      <Suspense>
        <VendasTab />
      </Suspense>
    </div>
  );
}
