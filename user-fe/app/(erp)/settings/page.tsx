import { BrowserOfflineCard } from "@/features/sync";
import { PAGE_TITLES } from "@/shared/routes";
import { PageHeader } from "@/ui";

// A browser that sells offline is told so here, and can stop it; the card shows only there.
export default function Page() {
  return (
    <div>
      <PageHeader title={PAGE_TITLES.settings} />
      <BrowserOfflineCard />
    </div>
  );
}
