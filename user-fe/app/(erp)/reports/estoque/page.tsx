import { EstoqueTab, REPORT_SUBTITLES } from "@/features/reports";
import { PAGE_TITLES } from "@/shared/routes";
import { PageHeader } from "@/ui";

export default function Page() {
  return (
    <div className="space-y-6">
      <PageHeader title={PAGE_TITLES.reportsEstoque} subtitle={REPORT_SUBTITLES.estoque} />
      <EstoqueTab />
    </div>
  );
}
