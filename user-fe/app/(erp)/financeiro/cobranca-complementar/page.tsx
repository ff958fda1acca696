import { PAGE_TITLES } from "@/shared/routes";
import { PageHeader } from "@/ui";

export default function Page() {
  return <PageHeader title={PAGE_TITLES.cobrancaComplementar} />;
}
