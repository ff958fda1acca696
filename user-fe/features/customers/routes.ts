// The customer pages' addresses; a detail page takes its record as ?id=, edit mode as &edit=1.
export const customerRoutes = {
  list: "/customers",
  new: "/customers/new",
  detail: (id: string) => "/customers/view?id=" + id,
  edit: (id: string) => "/customers/view?id=" + id + "&edit=1",
  quoteDetail: (id: string) => "/quotes/view?id=" + id,
  importCustomers: "/importar?tipo=customers",
};
