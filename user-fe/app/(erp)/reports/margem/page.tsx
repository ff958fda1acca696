import { Suspense } from "react";
import { MargemTab, REPORT_SUBTITLES } from "@/features/reports";
import { PAGE_TITLES } from "@/shared/routes";
import { PageHeader } from "@/ui";

export default function Page() {
  return (
    <div className="space-y-6">
      <PageHeader title={PAGE_TITLES.reportsMargem} subtitle={REPORT_SUBTITLES.margem} />
      <Suspense>
        <MargemTab />
      </Suspense>
    </div>
  );
}
