import { NfeXmlEntryPage } from "@/features/inventory";

export default function Page() {
  return <NfeXmlEntryPage />;
}
